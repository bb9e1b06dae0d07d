#pragma once
// Instants written the way they were worked out by hand: whole days since 1970-01-01 plus a UTC time.
// 2024-01-01 is day 19723 (54 years of 365 days and 13 leap days).

namespace text::test_support {

constexpr double utcInstant(int daysSince1970, int hour, int minute, int second = 0) {
    return daysSince1970 * 86400.0 + hour * 3600 + minute * 60 + second;
}

constexpr int kJanuary1st2024 = 19723;
constexpr int kLeapDay2024 = kJanuary1st2024 + 31 + 28;  // 2024-02-29, a Thursday

}  // namespace text::test_support
