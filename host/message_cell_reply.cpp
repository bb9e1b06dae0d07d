#include "host/message_cell_reply.h"

#include "host/account.h"
#include "host/host_class.h"
#include "host/message_cell_view.h"
#include "host/message_layout.h"
#include "host/revoke_manager.h"
#include "host/send_if_answered.h"
#include "platform/uikit/label.h"
#include "platform/uikit/tap_gesture_recognizer.h"
#include "platform/uikit/view_controller.h"

namespace host {
namespace {

constexpr double kPreviewHeight = 34, kPreviewGap = 4, kPreviewInset = 8;
constexpr const char* kOwnRevokeText = "你撤回了一条消息";

CommonMessageCellView* cellOf(objc::Object* self) {
    return static_cast<CommonMessageCellView*>(self);
}
CMessageWrap* messageOf(objc::Object* self) {
    auto* model = cellOf(self)->viewModel();
    return model ? model->messageWrap.get() : nullptr;
}
objc::Ref<UIViewController> controllerOf(objc::Object* self) {
    for (auto at = cellOf(self)->nextResponder(); at; at = at->nextResponder())
        if (auto controller = objc::cast<UIViewController>(at)) return controller;
    return nullptr;
}

}  // namespace

std::string quotePreviewText(CMessageWrap& quoted) {
    std::string user = currentAccount() ? currentAccount()->userName() : std::string();
    auto model = CommonMessageViewModel::make(&quoted, user);
    std::string who =
        model->sender ? model->sender->displayName() : stringValue(quoted.fromUser).value_or("");
    return who + "：" + model->shownText();
}

namespace {

objc::Ref<> getCurrentMessageWrap(objc::Object* self, objc::SEL) {
    return objc::Ref<>(messageOf(self));
}
objc::Ref<> getViewController(objc::Object* self, objc::SEL) {
    return controllerOf(self);
}
objc::Ref<> contentBubbleView(objc::Object* self, objc::SEL) {
    return objc::Ref<>(cellOf(self)->contentView());
}

// The menu's reply: the chat starts a reply to this message.
void onReply(objc::Object* self, objc::SEL, objc::Object*) {
    if (auto controller = controllerOf(self); controller && messageOf(self))
        sendIfAnswered(controller.get(), "onReplyMsg:", messageOf(self));
}
// The menu's revoke, offered on the user's own messages: the server withdraws it, and its answer comes
// back through the revoke manager like any other revoke.
void onRevokeMsg(objc::Object* self, objc::SEL, objc::Object*) {
    auto* model = cellOf(self)->viewModel();
    CMessageWrap* message = messageOf(self);
    if (!model || !model->isSender || !message) return;
    deliverRevoke(stringValue(message->toUser).value_or(""), *message, true, kOwnRevokeText);
}

// A tap on the quoted preview shows the quoted message on a page of its own.
void showQuotedMessage(objc::Object* self) {
    CMessageWrap* message = messageOf(self);
    auto controller = controllerOf(self);
    if (!message || !message->quoted || !controller) return;
    auto page = UIViewController::make();
    auto label = UILabel::make();
    label->setText(quotePreviewText(*message->quoted));
    label->setNumberOfLines(0);
    label->setFrame(page->view()->bounds());
    page->view()->addSubview(label);
    controller->present(page);
}
void handleTapForReferMsg(objc::Object* self, objc::SEL, objc::Object*) {
    showQuotedMessage(self);
}
void handleTapReferMessage(objc::Object* self, objc::SEL) {
    showQuotedMessage(self);
}
// "Back to the original": the chat scrolls to the quoted message.
void onReturnToOriginalMsg(objc::Object* self, objc::SEL) {
    CMessageWrap* message = messageOf(self);
    auto controller = controllerOf(self);
    if (message && message->quoted && controller)
        sendIfAnswered(controller.get(), "locateToMsg:", message->quoted.get());
}

template <class F>
void addHostMethod(objc::Class cls, std::string_view selector, F imp) {
    if (!leftOut().hasSelector(CommonMessageCellView::kClassName, selector))
        objc::addMethod(cls, objc::sel(selector), +imp);
}

}  // namespace

objc::Class MMMsgReferPreviewView::staticClass() {
    static const objc::Class cls = HostClass<MMMsgReferPreviewView>(kClassName, UIView::staticClass()).get();
    return cls;
}

double quotePreviewHeight(const CommonMessageViewModel& model) {
    return model.messageWrap && model.messageWrap->quoted ? kPreviewGap + kPreviewHeight : 0;
}

void addQuotePreview(UIView* cell, const CommonMessageViewModel& model) {
    objc::Class previewClass = MMMsgReferPreviewView::staticClass();
    if (!quotePreviewHeight(model) || !previewClass) return;
    auto preview = UIView::make({}, previewClass);
    preview->setBackgroundColor(UIColor::white(0.9));
    preview->layer()->setCornerRadius(4);
    auto label = UILabel::make();
    label->setFont(senderNameFont());
    label->setText(quotePreviewText(*model.messageWrap->quoted));
    preview->addSubview(label);
    preview->addGestureRecognizer(UITapGestureRecognizer::make(cell, objc::sel("handleTapReferMessage")));
    cell->addSubview(preview);
}

void placeQuotePreview(UIView* cell, CGRect frame) {
    for (const auto& sub : cell->subviews()) {
        if (!objc::isKindOfClass(sub.get(), MMMsgReferPreviewView::staticClass())) continue;
        sub->setFrame({{frame.origin.x, frame.origin.y + kPreviewGap}, {frame.size.width, kPreviewHeight}});
        if (!sub->subviews().empty())
            sub->subviews()[0]->setFrame(
                {{kPreviewInset, 0}, {frame.size.width - 2 * kPreviewInset, kPreviewHeight}});
    }
}

void addMessageCellReplyMethods() {
    objc::Class cls = CommonMessageCellView::staticClass();
    if (!cls) return;
    addHostMethod(cls, "getCurrentMessageWrap", getCurrentMessageWrap);
    addHostMethod(cls, "getViewController", getViewController);
    addHostMethod(cls, "contentBubbleView", contentBubbleView);
    addHostMethod(cls, "onReply:", onReply);
    addHostMethod(cls, "onRevokeMsg:", onRevokeMsg);
    addHostMethod(cls, "handleTapForReferMsg:", handleTapForReferMsg);
    addHostMethod(cls, "handleTapReferMessage", handleTapReferMessage);
    addHostMethod(cls, "onReturnToOriginalMsg", onReturnToOriginalMsg);
}

}  // namespace host
