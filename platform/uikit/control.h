#pragma once
// Controls: views that send actions to targets for control events, with enabled, selected and
// highlighted states. A touch that lifts inside sends touch-up-inside.
#include <vector>

#include "platform/uikit/view.h"

enum UIControlEvents : unsigned long {
    UIControlEventTouchDown = 1UL << 0,
    UIControlEventTouchUpInside = 1UL << 6,
    UIControlEventTouchUpOutside = 1UL << 7,
    UIControlEventValueChanged = 1UL << 12,
    UIControlEventPrimaryActionTriggered = 1UL << 13,
    UIControlEventEditingDidBegin = 1UL << 16,
    UIControlEventEditingChanged = 1UL << 17,
    UIControlEventEditingDidEnd = 1UL << 18,
};

enum UIControlState : unsigned long {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1,
    UIControlStateDisabled = 2,
    UIControlStateSelected = 4,
};

class UIControl : public UIView {
public:
    static objc::Class staticClass();

    bool isEnabled() const { return objc::send<bool>(this, "isEnabled"); }
    void setEnabled(bool e) { objc::send<void>(this, "setEnabled:", e); }
    bool isSelected() const { return objc::send<bool>(this, "isSelected"); }
    void setSelected(bool s) { objc::send<void>(this, "setSelected:", s); }
    bool isHighlighted() const { return objc::send<bool>(this, "isHighlighted"); }
    // Normal, or the flags of the states it is in.
    unsigned long state() const { return objc::send<unsigned long>(this, "state"); }

    // The action takes nothing, the sender, or the sender and the event, as its colons say. A nil target
    // means the first responder up the chain that answers the action.
    void addTarget(objc::Object* target, objc::SEL action, unsigned long events) {
        objc::send<void(objc::id, objc::SEL, unsigned long)>(
            this, "addTarget:action:forControlEvents:", target, action, events);
    }
    void sendActionsForControlEvents(unsigned long events) {
        objc::send<void>(this, "sendActionsForControlEvents:", events);
    }

    // Whether a single tap on this control works the control, so that a single-tap recogniser on an ancestor
    // (a tappable row, say) does not begin. Controls whose default action is a tap answer it with
    // `ownsSingleTapWhenEnabled` under the selector "_ownsSingleTap"; other controls never own it.
    bool ownsSingleTap() const { return objc::send<bool>(this, "_ownsSingleTap"); }
    static bool ownsSingleTapWhenEnabled(objc::Object* self, objc::SEL);

private:
    friend struct UIControlMethods;
    struct Action {
        objc::WeakRef<objc::Object> target;
        bool toResponderChain;  // added with a nil target
        objc::SEL action;
        unsigned long events;
    };
    bool enabled_ = true, selected_ = false, highlighted_ = false;
    std::vector<Action> actions_;
};
