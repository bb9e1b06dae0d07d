#pragma once
// Precise time on moments posts: with it on, each timeline cell's time label shows the post's full date and
// time in the chosen pattern, in Asia/Shanghai time, in place of the host's relative time.
#include "platform/foundation/nsstring.h"

namespace zn {

// The text a cell shows for the item: its time (the current time without one) in the cell's formatter, made
// on first need with the pattern then in force. A pattern ICU refuses shows the default pattern's text.
objc::Ref<NSString> preciseTimeText(const objc::Object* cell, const objc::Object* item);

// The installer row: the four WCTimeLineCellView hooks (and the WBEnhancedConfig class).
void installTimelineTimeLabels();

}  // namespace zn
