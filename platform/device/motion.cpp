/*
 * Records steps with the time they were walked. It sums the steps whose local day, formatted as
 * year-month-day text, matches today's.
 */
#include "platform/device/motion.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/foundation/nsdata.h"
#include "platform/text/date_formatter.h"

namespace device {
namespace {

std::mutex walkedMutex;
std::vector<std::pair<double, long>> walked;  // when, how many

std::string localDay(double secondsSince1970) {
    return text::DateFormatter("yyyy-MM-dd").format(secondsSince1970);
}

}  // namespace

void Pedometer::walk(long steps) {
    // Zero or negative counts are dropped.
    if (steps <= 0) return;
    std::lock_guard lock(walkedMutex);
    walked.emplace_back(NSDate::now()->timeIntervalSince1970(), steps);
}

long Pedometer::stepsToday() {
    const std::string today = localDay(NSDate::now()->timeIntervalSince1970());
    std::lock_guard lock(walkedMutex);
    long total = 0;
    // Days are compared as formatted text, so steps count toward today at whatever hour they were
    // walked.
    for (const auto& [when, steps] : walked)
        if (localDay(when) == today) total += steps;
    return total;
}

void Pedometer::reset() {
    std::lock_guard lock(walkedMutex);
    walked.clear();
}

}  // namespace device
