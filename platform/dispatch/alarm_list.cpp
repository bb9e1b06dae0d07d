#include "platform/dispatch/alarm_list.h"

namespace dispatch {

void AlarmList::add(Ticks due, Block fire) {
    alarms_.emplace(std::pair(due, added_++), std::move(fire));
}

std::optional<Ticks> AlarmList::nextDue() const {
    if (alarms_.empty()) return std::nullopt;
    return alarms_.begin()->first.first;
}

std::optional<AlarmList::Alarm> AlarmList::takeDue(Ticks time) {
    if (alarms_.empty() || alarms_.begin()->first.first > time) return std::nullopt;
    auto earliest = alarms_.extract(alarms_.begin());
    return Alarm{earliest.key().first, std::move(earliest.mapped())};
}

}  // namespace dispatch
