#pragma once
// When a moments post was made, read from whatever the host's timeline item offers: a key-value read of
// "createtime", "createTime" or "m_createTime" (a number or a numeric string), else a getter of one of those
// names. Seconds since 1970; a value above 10^12 is taken as milliseconds.
#include <optional>

#include "platform/objc/runtime.h"

namespace zn {

// Nothing for a nil item or one without a time above 0.
std::optional<double> timelineItemTime(const objc::Object* item);

}  // namespace zn
