#include "host/share_confirm_sheet.h"

#include "host/account.h"
#include "host/host_class.h"
#include "host/message_manager.h"
#include "host/send_if_answered.h"
#include "platform/uikit/label.h"

namespace host {

struct ShareSheetMethods {
    static SharePreConfirmSheetView* sheet(objc::Object* self) {
        return static_cast<SharePreConfirmSheetView*>(self);
    }
    static void setTitle(objc::Object* self, objc::SEL, objc::Object* title) {
        sheet(self)->title_ = objc::cast<NSString>(title);
    }
    static void setMessages(objc::Object* self, objc::SEL, objc::Object* messages) {
        sheet(self)->messages_ = objc::cast<NSArray>(messages);
    }
    static void setDelegate(objc::Object* self, objc::SEL, objc::Object* delegate) {
        sheet(self)->delegate_ = objc::WeakRef<objc::Object>(delegate);
    }
    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return sheet(self)->delegate_.lock(); }
    static objc::Ref<UIButton> button(objc::Object* self, const char* title, const char* action,
                                      CGRect frame) {
        auto b = UIButton::make();
        b->setTitle(title);
        b->setFrame(frame);
        b->addTarget(self, objc::sel(action), UIControlEventTouchUpInside);
        sheet(self)->addSubview(b.get());
        return b;
    }
    // Covers the lower half of the controller's view: the title, how many messages wait, then the buttons.
    static void show(objc::Object* self, objc::SEL, UIViewController* from, bool, objc::Object*) {
        if (!from) return;
        auto over = from->view();
        CGRect b = over->bounds();
        const double half = (b.size.width - 48) / 2;
        sheet(self)->setFrame({{0, b.size.height / 2}, {b.size.width, b.size.height / 2}});
        sheet(self)->setBackgroundColor(UIColor::white(1).get());
        sheet(self)->addSubview(
            UILabel::make(sheet(self)->title(), {{16, 16}, {b.size.width - 32, 24}}).get());
        long count = sheet(self)->messages_ ? static_cast<long>(sheet(self)->messages_->count()) : 0;
        sheet(self)->addSubview(
            UILabel::make(std::to_string(count) + " 张图片", {{16, 48}, {b.size.width - 32, 24}}).get());
        sheet(self)->cancelButton_ = button(self, "取消", "onCancel:", {{16, 88}, {half, 44}});
        sheet(self)->sendButton_ = button(self, "发送", "onSend:", {{32 + half, 88}, {half, 44}});
        over->addSubview(sheet(self));
    }
    // Each waiting message goes into its chat as the user sent it, in order.
    static void onSend(objc::Object* self, objc::SEL, objc::Object*) {
        Account* account = currentAccount();
        auto manager = account ? account->service<CMessageMgr>() : nullptr;
        if (manager && sheet(self)->messages_)
            for (const auto& item : sheet(self)->messages_->items())
                if (auto* message = objc::cast<CMessageWrap>(item.get()))
                    sendIfAnswered(manager.get(), "AddMsg:MsgWrap:", message->toUser.get(), message);
        sheet(self)->removeFromSuperview();
    }
    static void onCancel(objc::Object* self, objc::SEL, objc::Object*) { sheet(self)->removeFromSuperview(); }
};

objc::Class SharePreConfirmSheetView::staticClass() {
    using M = ShareSheetMethods;
    static const objc::Class cls = HostClass<SharePreConfirmSheetView>(kClassName, UIView::staticClass())
                                       .method("setTitle:", M::setTitle)
                                       .method("setArrMsgs:", M::setMessages)
                                       .method("setDelegate:", M::setDelegate)
                                       .method("delegate", M::delegate)
                                       .method("showFromViewController:animated:complete:", M::show)
                                       .method("onSend:", M::onSend)
                                       .method("onCancel:", M::onCancel)
                                       .get();
    return cls;
}

SharePreConfirmSheetView* SharePreConfirmSheetView::showingOver(UIViewController* controller) {
    if (!controller || !controller->isViewLoaded()) return nullptr;
    for (const auto& sub : controller->view()->subviews())
        if (auto* sheet = objc::cast<SharePreConfirmSheetView>(sub.get())) return sheet;
    return nullptr;
}

}  // namespace host
