#pragma once
// The text of a message time label: which parts of the date and time show, as a date pattern, formatted in
// the device's zone by a formatter kept per thread (formatters are one thread's at a time).
#include <cstdint>
#include <string>

namespace zn::message_time {

struct Parts {
    bool year = false, month = false, day = false, hour = false, minute = false, second = false;
};

// The date line and the time line, joined by a line feed; for example "yyyy-MM-dd\nHH:mm".
std::string patternFor(const Parts& parts);
std::string textOf(std::uint32_t seconds, const Parts& parts);

}  // namespace zn::message_time
