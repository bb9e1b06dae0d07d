#include "platform/uikit/alert_controller.h"

#include "platform/foundation/nsarray.h"
#include "platform/uikit/accessor.h"

struct UIAlertActionMethods {
    static objc::Ref<UIAlertAction> actionWithTitle(objc::Object*, objc::SEL, NSString* title, long style,
                                                    NSBlock* handler) {
        auto* a = new UIAlertAction;
        a->setIsa(UIAlertAction::staticClass());
        a->title_ = title;
        a->style_ = style;
        a->handler_ = handler;
        return objc::Ref<UIAlertAction>::adopt(a);
    }

    static objc::Class define() {
        using uikit::Accessor;
        objc::ClassBuilder<UIAlertAction> b("UIAlertAction", objc::rootClass());
        uikit::addAccessors<&UIAlertAction::enabled_>(b, "isEnabled", "setEnabled:");
        return b.classMethod("actionWithTitle:style:handler:", actionWithTitle)
            .method("title", Accessor<&UIAlertAction::title_>::get)
            .method("style", Accessor<&UIAlertAction::style_>::get)
            .get();
    }
};

objc::Class UIAlertAction::staticClass() {
    static const objc::Class cls = UIAlertActionMethods::define();
    return cls;
}

objc::Ref<UIAlertAction> UIAlertAction::make(std::string_view title, UIAlertActionStyle style,
                                             NSBlock* handler) {
    return objc::send<objc::Ref<UIAlertAction>(objc::id, long, objc::id)>(
        staticClass(), "actionWithTitle:style:handler:", NSString::make(title).get(),
        static_cast<long>(style), handler);
}

std::string UIAlertAction::title() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "title").get()).value_or("");
}

struct UIAlertControllerMethods {
    static UIAlertController* alert(objc::Object* self) { return static_cast<UIAlertController*>(self); }

    static objc::Ref<UIAlertController> alertWithTitle(objc::Object* cls, objc::SEL, NSString* title,
                                                       NSString* message, long style) {
        auto made = objc::cast<UIAlertController>(UIViewController::make(static_cast<objc::Class>(cls)));
        made->setTitle(title ? title->utf8() : "");
        made->message_ = message;
        made->style_ = style;
        if (style == static_cast<long>(UIAlertControllerStyle::actionSheet))
            made->popover_ = UIPopoverPresentationController::make();
        // An alert covers the screen; whatever is under it stays where it is.
        made->setModalPresentationStyle(UIModalPresentationStyle::overFullScreen);
        return made;
    }
    static void addAction(objc::Object* self, objc::SEL, UIAlertAction* action) {
        if (!action) objc::raise("NSInvalidArgumentException", "an alert action cannot be nil");
        auto& actions = alert(self)->actions_;
        bool hasCancel = std::any_of(actions.begin(), actions.end(),
                                     [](const auto& a) { return a->style() == UIAlertActionStyle::cancel; });
        if (hasCancel && action->style() == UIAlertActionStyle::cancel)
            objc::raise("NSInternalInconsistencyException", "an alert can have only one cancel action");
        actions.emplace_back(action);
    }
    static objc::Ref<NSArray> actions(objc::Object* self, objc::SEL) {
        return NSArray::make({alert(self)->actions_.begin(), alert(self)->actions_.end()});
    }
    static void addTextField(objc::Object* self, objc::SEL, NSBlock* configure) {
        if (alert(self)->style_ != static_cast<long>(UIAlertControllerStyle::alert))
            objc::raise("NSInternalInconsistencyException", "text fields can only be added to an alert");
        auto field = UITextField::make();
        alert(self)->textFields_.push_back(field);
        invokeBlock(configure, field);
    }
    static objc::Ref<NSArray> textFields(objc::Object* self, objc::SEL) {
        auto& fields = alert(self)->textFields_;
        return fields.empty() ? nullptr : NSArray::make({fields.begin(), fields.end()});
    }

    static objc::Class define() {
        using uikit::Accessor;
        using uikit::addAccessors;
        objc::ClassBuilder<UIAlertController> b("UIAlertController", UIViewController::staticClass());
        addAccessors<&UIAlertController::message_>(b, "message", "setMessage:");
        addAccessors<&UIAlertController::preferredAction_>(b, "preferredAction", "setPreferredAction:");
        return b.classMethod("alertControllerWithTitle:message:preferredStyle:", alertWithTitle)
            .method("preferredStyle", Accessor<&UIAlertController::style_>::get)
            .method("addAction:", addAction)
            .method("actions", actions)
            .method("addTextFieldWithConfigurationHandler:", addTextField)
            .method("textFields", textFields)
            .method("popoverPresentationController", Accessor<&UIAlertController::popover_>::get)
            .get();
    }
};

objc::Class UIAlertController::staticClass() {
    static const objc::Class cls = UIAlertControllerMethods::define();
    return cls;
}

objc::Ref<UIAlertController> UIAlertController::make(std::string_view title, std::string_view message,
                                                     UIAlertControllerStyle style) {
    return objc::send<objc::Ref<UIAlertController>(objc::id, objc::id, long)>(
        staticClass(), "alertControllerWithTitle:message:preferredStyle:", NSString::make(title).get(),
        NSString::make(message).get(), static_cast<long>(style));
}

std::string UIAlertController::message() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "message").get()).value_or("");
}

void UIAlertController::choose(UIAlertAction* action) {
    if (!action || !action->isEnabled()) return;
    objc::Ref<UIAlertAction> keep(action);
    objc::Ref<UIAlertController> keepAlert(this);  // the presenter lets go of it while dismissing
    dismiss(true, Block<void()>::make([keep] { invokeBlock(keep->handler(), keep); }));
}
