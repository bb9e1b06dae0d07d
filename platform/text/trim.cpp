#include "platform/text/trim.h"

#include <unicode/uchar.h>

#include "platform/text/code_points.h"

namespace text {
namespace {

bool isWhitespace(int scalar) {
    return scalar >= 0 && u_isUWhiteSpace(scalar);
}

}  // namespace

std::string_view trimWhitespaceAndNewlines(std::string_view text) {
    std::size_t begin = 0;
    for (std::size_t next = 0; begin < text.size() && isWhitespace(detail::nextScalar(text, next));)
        begin = next;
    std::size_t end = text.size();
    for (std::size_t previous = end; end > begin && isWhitespace(detail::previousScalar(text, previous));) {
        end = previous;
    }
    return text.substr(begin, end - begin);
}

}  // namespace text
