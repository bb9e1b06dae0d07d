#include "platform/uikit/text_metrics.h"

#include <algorithm>

#include "platform/text/utf16.h"
#include "platform/uikit/font.h"

namespace uikit {
namespace {

bool isWide(char16_t u) {
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) ||
           (u >= 0xD800 && u <= 0xDFFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) ||
           (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
}

}  // namespace

double lineHeight(const UIFont& font) { return 1.2 * font.pointSize(); }

double advance(const UIFont& font, char16_t unit) {
    double width = isWide(unit) ? font.pointSize() : font.pointSize() / 2;
    return font.isBold() ? width * 1.1 : width;
}

CGSize measureText(std::string_view utf8, const UIFont& font, double maxWidth, long maxLines) {
    std::u16string units = text::toUtf16(utf8);
    if (units.empty()) return {};
    double widest = 0, line = 0;
    long lines = 1;
    for (char16_t u : units) {
        if (u == u'\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        double step = advance(font, u);
        if (maxWidth > 0 && line > 0 && line + step > maxWidth) {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        }
        line += step;
    }
    widest = std::max(widest, line);
    if (maxLines > 0) lines = std::min(lines, maxLines);
    return {maxWidth > 0 ? std::min(widest, maxWidth) : widest, static_cast<double>(lines) * lineHeight(font)};
}

}  // namespace uikit
