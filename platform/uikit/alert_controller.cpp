#include "platform/uikit/alert_controller.h"

#include <algorithm>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/button.h"
#include "platform/uikit/color.h"
#include "platform/uikit/label.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/text_metrics.h"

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
        uikit::addAccessors<&UIAlertAction::accessibilityLabel_>(b, "accessibilityLabel",
                                                                 "setAccessibilityLabel:");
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
std::string UIAlertAction::accessibilityLabel() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "accessibilityLabel").get()).value_or("");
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

    // ---- what a person sees: the screen dimmed under a box holding the title, the message, the fields and
    // a button per action, in the order they were added; a tap on a button chooses its action. The box is
    // laid out for the actions and fields the alert has when it is first shown.

    static constexpr double kAlertWidth = 270, kInset = 16, kFieldHeight = 28, kButtonHeight = 44;

    // Adds a label of `text` at `y`, as tall as the text needs, and gives the y below it.
    static double addLabel(UIView* box, const std::string& text, UIFont* font, double y) {
        if (text.empty()) return y;
        const double width = box->bounds().size.width - 2 * kInset;
        auto label = UILabel::make(text);
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setTextAlignment(NSTextAlignment::center);
        label->setFrame({kInset, y, width, uikit::measureText(text, *font, width).height});
        box->addSubview(label);
        return y + label->frame().size.height + 4;
    }
    static void loadView(objc::Object* self, objc::SEL) {
        UIAlertController* a = alert(self);
        const CGRect screen = UIScreen::mainScreen()->bounds();
        const bool sheet = a->style_ == static_cast<long>(UIAlertControllerStyle::actionSheet);
        const double width = sheet ? screen.size.width - 2 * 8 : kAlertWidth;
        auto backdrop = UIView::make(screen);
        backdrop->setBackgroundColor(UIColor::white(0, 0.2).get());
        auto box = UIView::make({0, 0, width, 0});
        box->setBackgroundColor(UIColor::named("systemBackgroundColor").get());
        double y = addLabel(box.get(), a->title(), UIFont::boldSystemFont(17).get(), 20);
        y = addLabel(box.get(), a->message(), UIFont::systemFont(13).get(), y) + 12;
        for (const auto& field : a->textFields_) {
            field->setFrame({kInset, y, width - 2 * kInset, kFieldHeight});
            box->addSubview(field);
            y += kFieldHeight + 8;
        }
        // Two actions of an alert sit side by side, as the platform shows them; otherwise one under another.
        const bool sideBySide = !sheet && a->actions_.size() == 2;
        const double buttonWidth = sideBySide ? width / 2 : width;
        for (std::size_t i = 0; i < a->actions_.size(); ++i) {
            auto button = UIButton::make(UIButtonType::system);
            button->setTitle(a->actions_[i]->title());
            button->setTag(static_cast<long>(i));
            const double column = sideBySide ? static_cast<double>(i) : 0;
            button->setFrame({column * buttonWidth, y, buttonWidth, kButtonHeight});
            button->addTarget(self, objc::sel("_chooseActionOfButton:"), UIControlEventTouchUpInside);
            box->addSubview(button);
            if (!sideBySide || i + 1 == a->actions_.size()) y += kButtonHeight;
        }
        const double top = sheet ? screen.size.height - y - 34 : (screen.size.height - y) / 2;
        box->setFrame({(screen.size.width - width) / 2, top, width, y});
        backdrop->addSubview(box);
        a->setView(backdrop);
    }
    static void chooseActionOfButton(objc::Object* self, objc::SEL, UIView* button) {
        auto& actions = alert(self)->actions_;
        const long index = button ? button->tag() : -1;
        if (index >= 0 && index < static_cast<long>(actions.size()))
            alert(self)->choose(actions[static_cast<std::size_t>(index)]);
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
            .method("loadView", loadView)
            .method("_chooseActionOfButton:", chooseActionOfButton)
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
