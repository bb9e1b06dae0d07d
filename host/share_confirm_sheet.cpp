#include "host/share_confirm_sheet.h"

#include "host/host_class.h"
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
    // Covers the lower half of the controller's view: the title, then how many messages wait.
    static void show(objc::Object* self, objc::SEL, UIViewController* from, bool, objc::Object*) {
        if (!from) return;
        auto over = from->view();
        CGRect b = over->bounds();
        sheet(self)->setFrame({{0, b.size.height / 2}, {b.size.width, b.size.height / 2}});
        sheet(self)->setBackgroundColor(UIColor::white(1).get());
        sheet(self)->addSubview(
            UILabel::make(sheet(self)->title(), {{16, 16}, {b.size.width - 32, 24}}).get());
        long count = sheet(self)->messages_ ? static_cast<long>(sheet(self)->messages_->count()) : 0;
        sheet(self)->addSubview(
            UILabel::make(std::to_string(count) + " 张图片", {{16, 48}, {b.size.width - 32, 24}}).get());
        over->addSubview(sheet(self));
    }
};

objc::Class SharePreConfirmSheetView::staticClass() {
    using M = ShareSheetMethods;
    static const objc::Class cls = HostClass<SharePreConfirmSheetView>(kClassName, UIView::staticClass())
                                       .method("setTitle:", M::setTitle)
                                       .method("setArrMsgs:", M::setMessages)
                                       .method("setDelegate:", M::setDelegate)
                                       .method("delegate", M::delegate)
                                       .method("showFromViewController:animated:complete:", M::show)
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
