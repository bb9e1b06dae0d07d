#include "module/chat/message_time_text.h"

#include <map>
#include <utility>

#include "platform/text/date_formatter.h"
#include "platform/text/time_zone.h"

namespace zn::message_time {
namespace {

void append(std::string& line, const char* separator, const char* field) {
    if (!line.empty()) line += separator;
    line += field;
}

text::DateFormatter& formatterFor(const std::string& pattern) {
    // Per thread, and per zone: a formatter keeps the zone it was made in.
    thread_local std::map<std::pair<std::string, std::string>, text::DateFormatter> formatters;
    auto key = std::make_pair(pattern, text::localTimeZoneName());
    auto found = formatters.find(key);
    if (found == formatters.end()) found = formatters.emplace(key, text::DateFormatter(pattern)).first;
    return found->second;
}

}  // namespace

std::string patternFor(const Parts& p) {
    std::string date;
    if (p.year) date += "yyyy";
    if (p.month) append(date, "-", "MM");
    if (p.day) append(date, "-", "dd");

    const bool anyButSecond = p.year || p.month || p.day || p.hour || p.minute;
    const bool hour = anyButSecond ? p.hour : !p.second;
    const bool minute = anyButSecond ? p.minute : !p.second;
    std::string time;
    if (hour) time += "HH";
    if (minute) append(time, ":", "mm");
    if (p.second) append(time, ":", "ss");

    if (date.empty()) return time;
    return time.empty() ? date : date + "\n" + time;
}

std::string textOf(std::uint32_t seconds, const Parts& parts) {
    return formatterFor(patternFor(parts)).format(static_cast<double>(seconds));
}

}  // namespace zn::message_time
