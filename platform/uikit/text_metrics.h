#pragma once
// How much room text takes. Nothing is drawn, so measurement follows one simple, deterministic metric:
//  - every UTF-16 unit of a wide character (CJK ideographs and syllables, kana, full-width forms, and
//    both halves of a surrogate pair such as an emoji) advances by the point size;
//  - every other UTF-16 unit advances by half the point size;
//  - bold faces (semibold and heavier) are 10% wider;
//  - a line is 1.2 times the point size tall, or as tall as its largest font when fonts are mixed;
//  - text wraps greedily at the unit that would pass the width, and at each "\n";
//  - line spacing, when given, adds its room between lines.
#include <string_view>
#include <vector>

#include "platform/foundation/geometry.h"

class UIFont;

namespace uikit {

double lineHeight(const UIFont& font);
double advance(const UIFont& font, char16_t unit);
// The size of `text` laid out no wider than `maxWidth` (0 or less: unbounded), in at most `maxLines`
// lines (0: any number).
CGSize measureText(std::string_view utf8, const UIFont& font, double maxWidth = 0, long maxLines = 0);

// UTF-16 units set in one font.
struct TextRun {
    std::u16string_view units;
    const UIFont& font;
};
// The size of runs laid out one after another, as measureText lays out one.
CGSize measureRuns(const std::vector<TextRun>& runs, double maxWidth = 0, long maxLines = 0,
                   double lineSpacing = 0);

}  // namespace uikit
