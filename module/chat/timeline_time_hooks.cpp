#include "module/chat/timeline_time_hooks.h"

#include "module/chat/enhanced_config.h"
#include "module/chat/timeline_item_time.h"
#include "module/core/host/host_access.h"
#include "platform/device/device_clock.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nsdate_formatter.h"
#include "platform/uikit/label.h"

namespace zn {
namespace {

constexpr const char* kTimelineZone = "Asia/Shanghai";
const char kFormatterKey = 0;
const objc::SEL kTimeLabel = objc::sel("m_timeLabel");
const objc::SEL kDataItem = objc::sel("m_dataItem");
const objc::SEL kText = objc::sel("text");
const objc::SEL kSetText = objc::sel("setText:");

// Looked up once: every cell's formatter shares it.
NSTimeZone* timelineZone() {
    static NSTimeZone* const zone = [] {
        auto named = NSTimeZone::named(kTimelineZone);
        return (named ? named : NSTimeZone::local()).leak();
    }();
    return zone;
}

NSDateFormatter& cellFormatter(const objc::Object* cell) {
    auto formatter = objc::cast<NSDateFormatter>(objc::getAssociatedObject(cell, &kFormatterKey));
    if (!formatter) {
        formatter = NSDateFormatter::make();
        formatter->setDateFormat(enhanced_config::preciseTimeFormat());
        formatter->setTimeZone(timelineZone());
        objc::setAssociatedObject(cell, &kFormatterKey, formatter.get());
    }
    return *formatter;  // the cell holds it
}

UILabel* timeLabel(const objc::Object* cell) {
    if (objc::respondsToSelector(cell, kTimeLabel))
        if (auto* label =
                objc::cast<UILabel>(guardedCall<objc::Ref<>>(cell, kTimeLabel).value_or(nullptr).get()))
            return label;
    for (const char* key : {"m_timeLabel", "timeLabel"})
        if (auto* label = objc::cast<UILabel>(safeValueForKey(cell, key).get())) return label;
    return nullptr;
}

// The label outlives this call: the cell holds it. Most of the four writes per cell find the text already
// shown; those leave the label alone rather than lay it out again.
void writePreciseTime(const objc::Object* cell, const objc::Object* item) {
    if (!enhanced_config::preciseTime()) return;
    objc::guard([&] {
        objc::Ref<NSString> text = preciseTimeText(cell, item);
        UILabel* label = timeLabel(cell);
        if (!label) return;
        auto shown = objc::cast<NSString>(objc::send<objc::Ref<>>(label, kText).get());
        if (!shown || !shown->isEqualToString(text.get()))
            objc::send<void(objc::id)>(label, kSetText, text.get());
    });
}

objc::Ref<> cellItem(const objc::Object* cell) {
    return selectorOrKeyRead(cell, kDataItem);
}

// ---- the hooks

objc::Slot<void()> previousInitTimeLabel, previousLayoutSubviews;
objc::Slot<void(objc::Object*, objc::Object*)> previousUpdate;
objc::Slot<void(objc::Object*)> previousSetDataItem;

void initTimeLabel(objc::Object* self, objc::SEL cmd) {
    previousInitTimeLabel(self, cmd);
    writePreciseTime(self, cellItem(self).get());
}

void layoutSubviews(objc::Object* self, objc::SEL cmd) {
    previousLayoutSubviews(self, cmd);
    writePreciseTime(self, cellItem(self).get());
}

// Once now and once more after the host's pass, so the precise time wins over the host's later writes. The
// block holds the cell as a block capturing it would: until the main queue has run it, a moment later.
void updateWithDataItem(objc::Object* self, objc::SEL cmd, objc::Object* item, objc::Object* actionArea) {
    previousUpdate(self, cmd, item, actionArea);
    if (!enhanced_config::preciseTime()) return;
    writePreciseTime(self, item);
    dispatch::mainQueue().async(
        [cell = objc::Ref<>(self), kept = objc::Ref<>(item)] { writePreciseTime(cell.get(), kept.get()); });
}

void setDataItem(objc::Object* self, objc::SEL cmd, objc::Object* item) {
    previousSetDataItem(self, cmd, item);
    writePreciseTime(self, item ? objc::Ref<>(item) : cellItem(self));
}

}  // namespace

objc::Ref<NSString> preciseTimeText(const objc::Object* cell, const objc::Object* item) {
    const std::optional<double> itemTime = timelineItemTime(item);
    const double seconds = itemTime ? *itemTime : device::now();
    NSDateFormatter& formatter = cellFormatter(cell);
    if (auto text = formatter.string(seconds)) return text;
    auto fallback = NSDateFormatter::make();
    fallback->setDateFormat(enhanced_config::kDefaultTimeFormat);
    fallback->setTimeZone(formatter.timeZone().get());
    auto text = fallback->string(seconds);
    return text ? text : NSString::make("");
}

void installTimelineTimeLabels() {
    enhanced_config::runtimeClass();
    objc::hookMessage("WCTimeLineCellView", "initTimeLabel", initTimeLabel, previousInitTimeLabel);
    objc::hookMessage("WCTimeLineCellView", "updateWithDataItem:actionAreaVM:", updateWithDataItem,
                      previousUpdate);
    objc::hookMessage("WCTimeLineCellView", "setM_dataItem:", setDataItem, previousSetDataItem);
    objc::hookMessage("WCTimeLineCellView", "layoutSubviews", layoutSubviews, previousLayoutSubviews);
}

}  // namespace zn
