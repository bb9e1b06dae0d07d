#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "platform/dispatch/block.h"
#include "platform/dispatch/ticks.h"

namespace dispatch {

// Alarms in the order they fall due; alarms due at the same time keep the order they were set in.
// Not thread-safe: its clock guards it.
class AlarmList {
public:
    struct Alarm {
        Ticks due;
        Block fire;
    };

    void add(Ticks due, Block fire);
    std::optional<Ticks> nextDue() const;
    // Takes off the earliest alarm due at or before `time`.
    std::optional<Alarm> takeDue(Ticks time);

private:
    std::map<std::pair<Ticks, std::uint64_t>, Block> alarms_;
    std::uint64_t added_ = 0;
};

}  // namespace dispatch
