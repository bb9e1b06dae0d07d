#include "platform/uikit/switch.h"

#include "platform/uikit/accessor.h"

struct UISwitchMethods {
    static UISwitch* toggle(objc::Object* self) { return static_cast<UISwitch*>(self); }

    static void setFrame(objc::Object* self, objc::SEL cmd, CGRect frame) {
        frame.size = {51, 31};  // a switch has one size, whatever it is given
        objc::sendSuper<void>(UISwitch::staticClass(), self, cmd, frame);
    }
    static void setOnAnimated(objc::Object* self, objc::SEL, bool on, bool) { toggle(self)->on_ = on; }
    static void touchesEnded(objc::Object* self, objc::SEL, objc::Object*, UIEvent* event) {
        UISwitch* s = toggle(self);
        objc::send<void>(self, "setHighlighted:", false);
        if (!s->isEnabled() || !event || event->touches().empty()) return;
        if (!s->pointInside(event->touches().front()->locationInView(s), event)) return;
        s->setOn(!s->isOn(), true);
        s->sendActionsForControlEvents(UIControlEventValueChanged);
    }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<UISwitch> b("UISwitch", UIControl::staticClass());
        addAccessors<&UISwitch::on_>(b, "isOn", "setOn:");
        addAccessors<&UISwitch::onTintColor_>(b, "onTintColor", "setOnTintColor:");
        return b.method("setFrame:", setFrame)
            .method("setOn:animated:", setOnAnimated)
            .method("touchesEnded:withEvent:", touchesEnded)
            .method("_ownsSingleTap", UIControl::ownsSingleTapWhenEnabled)
            .get();
    }
};

objc::Class UISwitch::staticClass() {
    static const objc::Class cls = UISwitchMethods::define();
    return cls;
}

objc::Ref<UISwitch> UISwitch::make(bool on) {
    auto made = objc::cast<UISwitch>(UIView::make({}, staticClass()));
    made->setOn(on);
    return made;
}
