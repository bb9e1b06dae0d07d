// The text is worked out on a background queue; everything read from or written to the host's cells and
// view models happens on the main thread, as the cells are reused there.
#include "module/chat/message_time_labels.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "module/chat/message_time_style.h"
#include "module/core/config/derived_from_defaults.h"
#include "module/core/host/host_access.h"
#include "platform/dispatch/global_queue.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/label.h"
#include "platform/uikit/layer.h"
#include "platform/uikit/text_metrics.h"

namespace zn {
namespace {

using namespace message_time;

const char kLabelKey = 0, kTextKey = 0;
constexpr const char* kNoLabel = "-1";
constinit HostClass chatCellClass("ChatTableViewCell");
constinit HostClass subModelClass("TextMessageSubViewModel");
const objc::SEL kUpdateNodeStatus = objc::sel("updateNodeStatus");
const objc::SEL kMessageWrap = objc::sel("messageWrap"), kCreateTime = objc::sel("createTime");
const objc::SEL kCellView = objc::sel("cellView"), kIsSender = objc::sel("isSender");

std::string attachedText(const objc::Object* model) {
    return stringValue(objc::getAssociatedObject(model, &kTextKey).get()).value_or("");
}
void attachText(const objc::Object* model, const std::string& text) {
    objc::setAssociatedObject(model, &kTextKey, NSString::make(text).get());
}

std::uint32_t timeOf(const objc::Object* model) {
    if (auto message = guardedCall<objc::Ref<>>(model, kMessageWrap).value_or(nullptr))
        return static_cast<std::uint32_t>(integerValueOf(safeValueForKey(message.get(), "m_uiCreateTime")));
    return guardedCall<std::uint32_t>(model, kCreateTime).value_or(0);
}

// For a text message split over several bubbles: only one carries the label, the first when labels sit
// under the avatar, the last when they sit beside the bubble.
bool subModelShowsLabel(const objc::Object* model, bool belowAvatar) {
    objc::Ref<> parent = safeValueForKey(model, "parentModel");
    objc::Ref<NSArray> list = objc::cast<NSArray>(safeValueForKey(parent.get(), "subViewModels"));
    if (!list || list->count() == 0) return false;
    const objc::Object* chosen = belowAvatar ? list->firstObject().get() : list->lastObject().get();
    return chosen == model;
}

void refresh(objc::Object* cellView) {
    if (objc::respondsToSelector(cellView, kUpdateNodeStatus)) guardedPerform(cellView, kUpdateNodeStatus);
}

// The settings as stored, worked out again only after the store changed: the hooks run for every cell.
const Style& currentStyle() {
    return derivedFromDefaults<storedStyle>();
}

// A cell handed out by the screen, with its view model read on the main thread, and the text to work out
// for the model when it needs one.
struct Handout {
    objc::Ref<> cellView, model;
    bool needsText = false;
    std::uint32_t time = 0;
    Parts parts;
    std::string text;
};

// The cells handed out since the last trip to the background; main thread only. One trip per turn of the
// main queue takes them all, so a layout pass wakes one background worker, not one per cell.
std::vector<Handout>& handedOut() {
    static auto* const cells = new std::vector<Handout>;
    return *cells;
}

void finish(std::vector<Handout>& batch) {
    for (Handout& h : batch) {
        if (h.needsText) attachText(h.model.get(), h.text);
        refresh(h.cellView.get());
    }
}

void sendToBackground() {
    std::vector<Handout> batch = std::exchange(handedOut(), {});
    if (std::ranges::none_of(batch, &Handout::needsText)) return finish(batch);
    dispatch::globalQueue().async([batch = std::move(batch)]() mutable {
        for (Handout& h : batch)
            if (h.needsText) h.text = textOf(h.time, h.parts);
        dispatch::mainQueue().async([batch = std::move(batch)]() mutable { finish(batch); });
    });
}

void scheduleText(objc::Object* cell) {
    objc::Ref<> cellView = guardedCall<objc::Ref<>>(cell, kCellView).value_or(nullptr);
    objc::Ref<> model = safeValueForKey(cellView.get(), "viewModel");
    if (!cellView || !model) return;
    const std::uint32_t time = timeOf(model.get());
    if (time == 0) return;
    const Style& style = currentStyle();
    const bool isSubModel = subModelClass.get() && objc::isKindOfClass(model.get(), subModelClass.get());
    const bool needsText =
        isSubModel ? subModelShowsLabel(model.get(), style.belowAvatar) : attachedText(model.get()).empty();
    if (isSubModel && !needsText) attachText(model.get(), kNoLabel);
    if (handedOut().empty()) dispatch::mainQueue().async(sendToBackground);
    handedOut().push_back({std::move(cellView), std::move(model), needsText, time, style.parts, {}});
}

objc::Slot<objc::Ref<>(objc::id, objc::id)> previousCellForRow;
objc::Ref<> cellForRow(objc::Object* self, objc::SEL cmd, objc::Object* table, objc::Object* path) {
    objc::Ref<> cell = previousCellForRow(self, cmd, table, path);
    objc::guard([&] {
        if (currentStyle().enabled && cell && chatCellClass.get() &&
            objc::isKindOfClass(cell.get(), chatCellClass.get()))
            scheduleText(cell.get());
    });
    return cell;
}

objc::Slot<objc::Ref<>(objc::id)> previousInit;
objc::Ref<> initWithViewModel(objc::Object* self, objc::SEL cmd, objc::Object* model) {
    objc::Ref<> cell = previousInit(self, cmd, model);
    if (cell)
        objc::guard([&] {
            auto label = UILabel::make();
            label->setNumberOfLines(0);
            label->setClipsToBounds(true);
            label->setTextAlignment(NSTextAlignment::center);
            label->setHidden(true);
            objc::setAssociatedObject(cell.get(), &kLabelKey, label.get());
        });
    return cell;
}

UIView* firstHeadImageView(UIView* cell) {
    for (const auto& sub : cell->subviews())
        if (std::string_view(objc::className(sub.get())) == "MMHeadImageView") return sub.get();
    return nullptr;
}

void layOutLabel(UIView* cell, UILabel* label) {
    const Style& style = currentStyle();
    if (!style.enabled) return label->setHidden(true);
    objc::Ref<> model = safeValueForKey(cell, "viewModel");
    auto own = guardedCall<bool>(model.get(), kIsSender);
    if (!own) return;
    const std::string text = attachedText(model.get());
    if (text.empty() || text == kNoLabel) return label->setHidden(true);

    label->setFont(labelFont(style));
    label->setTextColor(labelTextColor(style));
    label->setBackgroundColor(labelBackground(style));
    label->layer()->setCornerRadius(style.cornerRadius);
    label->setHidden(false);
    label->setText(text);

    const CGSize size = labelSize(uikit::measureText(text, *label->font(), kMeasureWidth));
    CGPoint center{0, 0};
    if (style.belowAvatar) {
        if (UIView* avatar = firstHeadImageView(cell)) center = belowAvatar(avatar->frame(), size);
    } else if (auto* content = objc::cast<UIView>(safeValueForKey(cell, "m_contentView").get())) {
        center = besideBubble(content->frame(), *own, size);
    }
    label->setBounds({{0, 0}, size});
    label->setCenter(center);
    if (!label->isDescendantOfView(cell)) cell->addSubview(label);
    cell->bringSubviewToFront(label);
}

objc::Slot<void()> previousUpdate;
void updateNodeStatus(objc::Object* self, objc::SEL cmd) {
    previousUpdate(self, cmd);
    auto* cell = objc::cast<UIView>(self);
    auto* label = objc::cast<UILabel>(objc::getAssociatedObject(self, &kLabelKey).get());
    if (cell && label) objc::guard([&] { layOutLabel(cell, label); });
}

}  // namespace

void installMessageTimeLabels() {
    objc::hookMessage("CommonMessageCellView", "initWithViewModel:", initWithViewModel, previousInit);
    objc::hookMessage("CommonMessageCellView", "updateNodeStatus", updateNodeStatus, previousUpdate);
    objc::hookMessage("BaseMsgContentViewController", "tableView:cellForRowAtIndexPath:", cellForRow,
                      previousCellForRow);
}

}  // namespace zn
