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

double lineHeight(const UIFont& font) {
    return 1.2 * font.pointSize();
}

double advance(const UIFont& font, char16_t unit) {
    double width = isWide(unit) ? font.pointSize() : font.pointSize() / 2;
    return font.isBold() ? width * 1.1 : width;
}

CGSize measureText(std::string_view utf8, const UIFont& font, double maxWidth, long maxLines) {
    std::u16string units = text::toUtf16(utf8);
    return measureRuns({{units, font}}, maxWidth, maxLines);
}

CGSize measureRuns(const std::vector<TextRun>& runs, double maxWidth, long maxLines, double lineSpacing) {
    double widest = 0, line = 0, lineTall = 0;
    std::vector<double> heights;  // of each finished line
    auto breakLine = [&] {
        widest = std::max(widest, line);
        heights.push_back(lineTall);
        line = lineTall = 0;
    };
    bool any = false;
    for (const auto& run : runs)
        for (char16_t u : run.units) {
            any = true;
            if (u == u'\n') {
                lineTall = std::max(lineTall, lineHeight(run.font));
                breakLine();
                continue;
            }
            double step = advance(run.font, u);
            if (maxWidth > 0 && line > 0 && line + step > maxWidth) breakLine();
            line += step;
            lineTall = std::max(lineTall, lineHeight(run.font));
        }
    if (!any) return {};
    // A line left empty by a final "\n" is as tall as the font before it.
    if (lineTall == 0 && !heights.empty()) lineTall = heights.back();
    breakLine();
    if (maxLines > 0 && static_cast<long>(heights.size()) > maxLines)
        heights.resize(static_cast<std::size_t>(maxLines));
    double height = lineSpacing * static_cast<double>(heights.size() - 1);
    for (double h : heights) height += h;
    return {maxWidth > 0 ? std::min(widest, maxWidth) : widest, height};
}

}  // namespace uikit
