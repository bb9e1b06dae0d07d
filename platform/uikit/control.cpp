#include "platform/uikit/control.h"

#include <algorithm>

#include "platform/uikit/accessor.h"
#include "platform/uikit/application.h"

struct UIControlMethods {
    static UIControl* control(objc::Object* self) { return static_cast<UIControl*>(self); }

    static unsigned long state(objc::Object* self, objc::SEL) {
        UIControl* c = control(self);
        return (c->highlighted_ ? UIControlStateHighlighted : 0UL) | (c->enabled_ ? 0UL : UIControlStateDisabled) |
               (c->selected_ ? UIControlStateSelected : 0UL);
    }
    static void addTarget(objc::Object* self, objc::SEL, objc::Object* target, objc::SEL action, unsigned long events) {
        control(self)->actions_.push_back({target, target == nullptr, action, events});
    }
    static void removeTarget(objc::Object* self, objc::SEL, objc::Object* target, objc::SEL action,
                             unsigned long events) {
        auto& actions = control(self)->actions_;
        actions.erase(std::remove_if(actions.begin(), actions.end(),
                                     [&](const UIControl::Action& a) {
                                         return (!target || a.target.lock().get() == target) &&
                                                (!action || a.action == action) && (a.events & events);
                                     }),
                      actions.end());
    }
    // Each action goes through the application, which finds a receiver up the responder chain for a nil
    // target; a target that has gone since is skipped.
    static void sendActions(objc::Object* self, objc::SEL, unsigned long events) {
        for (auto actions = control(self)->actions_; const auto& a : actions) {
            auto target = a.target.lock();
            if (!(a.events & events) || (!target && !a.toResponderChain)) continue;
            objc::send<void(objc::SEL, objc::id, objc::id)>(self, "sendAction:to:forEvent:", a.action, target.get(),
                                                            nullptr);
        }
    }
    static void sendAction(objc::Object* self, objc::SEL, objc::SEL action, objc::Object* target, UIEvent* event) {
        UIApplication::sharedApplication()->sendAction(action, target, self, event);
    }

    static void touchesBegan(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        if (!control(self)->enabled_) return;
        objc::send<void>(self, "setHighlighted:", true);
        control(self)->sendActionsForControlEvents(UIControlEventTouchDown);
    }
    static void touchesEnded(objc::Object* self, objc::SEL, objc::Object*, UIEvent* event) {
        UIControl* c = control(self);
        if (!c->enabled_ || !event || event->touches().empty()) return;
        objc::send<void>(self, "setHighlighted:", false);
        bool inside = c->pointInside(event->touches().front()->locationInView(c), event);
        c->sendActionsForControlEvents(inside ? UIControlEventTouchUpInside | UIControlEventPrimaryActionTriggered
                                              : UIControlEventTouchUpOutside);
    }
    static void touchesCancelled(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        objc::send<void>(self, "setHighlighted:", false);
    }

    static bool ownsNoSingleTap(objc::Object*, objc::SEL) { return false; }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<UIControl> b("UIControl", UIView::staticClass());
        addAccessors<&UIControl::enabled_>(b, "isEnabled", "setEnabled:");
        addAccessors<&UIControl::selected_>(b, "isSelected", "setSelected:");
        addAccessors<&UIControl::highlighted_>(b, "isHighlighted", "setHighlighted:");
        return b.method("state", state)
            .method("addTarget:action:forControlEvents:", addTarget)
            .method("removeTarget:action:forControlEvents:", removeTarget)
            .method("sendActionsForControlEvents:", sendActions)
            .method("sendAction:to:forEvent:", sendAction)
            .method("touchesBegan:withEvent:", touchesBegan)
            .method("touchesEnded:withEvent:", touchesEnded)
            .method("touchesCancelled:withEvent:", touchesCancelled)
            .method("_ownsSingleTap", ownsNoSingleTap)
            .get();
    }
};

bool UIControl::ownsSingleTapWhenEnabled(objc::Object* self, objc::SEL) {
    return static_cast<UIControl*>(self)->isEnabled();
}

objc::Class UIControl::staticClass() {
    static const objc::Class cls = UIControlMethods::define();
    return cls;
}
