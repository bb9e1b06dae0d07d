#include "module/core/config/version_compare.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/foundation/nsstring.h"

namespace zn {
namespace {

std::vector<long long> componentValues(std::string_view version) {
    std::vector<long long> values;
    for (std::size_t start = 0;;) {
        std::size_t dot = version.find('.', start);
        values.push_back(NSString::make(version.substr(start, dot - start))->longLongValue());
        if (dot == std::string_view::npos) return values;
        start = dot + 1;
    }
}

int sign(int order) {
    return (order > 0) - (order < 0);
}

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c));
}

// The run of digits at the front of `text`, taken off it, without its leading zeros.
std::string_view takeNumber(std::string_view& text) {
    std::size_t end = 0;
    while (end < text.size() && isDigit(text[end])) ++end;
    std::string_view run = text.substr(0, end);
    text.remove_prefix(end);
    std::size_t firstSignificant = std::min(run.find_first_not_of('0'), run.size());
    return run.substr(firstSignificant);
}

}  // namespace

int compareVersions(std::string_view a, std::string_view b) {
    std::vector<long long> left = componentValues(a), right = componentValues(b);
    std::size_t count = std::max(left.size(), right.size());
    left.resize(count);
    right.resize(count);
    auto [l, r] = std::mismatch(left.begin(), left.end(), right.begin());
    if (l == left.end()) return 0;
    return *l < *r ? -1 : 1;
}

int compareNumerically(std::string_view a, std::string_view b) {
    while (!a.empty() && !b.empty()) {
        if (isDigit(a.front()) && isDigit(b.front())) {
            std::string_view x = takeNumber(a), y = takeNumber(b);
            // Without leading zeros, a longer run is a larger number; runs of one length compare as text.
            if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
            if (int order = x.compare(y)) return sign(order);
            continue;
        }
        if (a.front() != b.front())
            return static_cast<unsigned char>(a.front()) < static_cast<unsigned char>(b.front()) ? -1 : 1;
        a.remove_prefix(1);
        b.remove_prefix(1);
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace zn
