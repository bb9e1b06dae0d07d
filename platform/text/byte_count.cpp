#include "platform/text/byte_count.h"

#include <array>
#include <string_view>

namespace text {
namespace {

struct Unit {
    std::string_view name;
    std::uint64_t bytes;
    int fractionDigits;
};

constexpr std::array kUnits{
    Unit{"KB", 1'000, 0},
    Unit{"MB", 1'000'000, 1},
    Unit{"GB", 1'000'000'000, 2},
    Unit{"TB", 1'000'000'000'000, 2},
    Unit{"PB", 1'000'000'000'000'000, 2},
    Unit{"EB", 1'000'000'000'000'000'000, 2},
};

std::uint64_t powerOfTen(int exponent) {
    std::uint64_t power = 1;
    while (exponent-- > 0) power *= 10;
    return power;
}

// The count in steps of the unit's last shown digit, rounded half up; integer arithmetic keeps
// "1.5 MB" from becoming "1.4 MB" through binary fractions.
std::uint64_t roundedSteps(std::uint64_t bytes, const Unit& unit) {
    const std::uint64_t step = unit.bytes / powerOfTen(unit.fractionDigits);
    return bytes / step + (bytes % step * 2 >= step ? 1 : 0);
}

std::string decimal(std::uint64_t steps, int fractionDigits) {
    const std::uint64_t scale = powerOfTen(fractionDigits);
    std::string text = std::to_string(steps / scale);
    std::string fraction = std::to_string(steps % scale + scale).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

}  // namespace

std::string formatFileByteCount(std::int64_t bytes) {
    if (bytes == 0) return "Zero KB";
    const std::string sign = bytes < 0 ? "-" : "";
    const std::uint64_t magnitude =
        bytes < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(bytes) : static_cast<std::uint64_t>(bytes);
    if (magnitude < kUnits.front().bytes) {
        return sign + std::to_string(magnitude) + (magnitude == 1 ? " byte" : " bytes");
    }
    std::size_t unit = 0;
    while (unit + 1 < kUnits.size() && magnitude >= kUnits[unit + 1].bytes) ++unit;
    std::uint64_t steps = roundedSteps(magnitude, kUnits[unit]);
    if (unit + 1 < kUnits.size() && steps >= 1000 * powerOfTen(kUnits[unit].fractionDigits)) {
        steps = roundedSteps(magnitude, kUnits[++unit]);
    }
    return sign + decimal(steps, kUnits[unit].fractionDigits) + " " + std::string(kUnits[unit].name);
}

}  // namespace text
