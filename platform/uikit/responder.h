#pragma once
// Responders: the chain events and actions travel up, and the one first responder of the process.
#include "platform/objc/runtime.h"

class NSSet;
class UIEvent;

class UIResponder : public objc::Object {
public:
    static objc::Class staticClass();

    objc::Ref<UIResponder> nextResponder() const;
    bool isFirstResponder() const;
    bool canBecomeFirstResponder() const;
    bool becomeFirstResponder();
    bool resignFirstResponder();

    // Touch delivery, each sent through the runtime; by default it passes up the chain.
    void touchesBegan(NSSet* touches, UIEvent* event);
    void touchesMoved(NSSet* touches, UIEvent* event);
    void touchesEnded(NSSet* touches, UIEvent* event);
    void touchesCancelled(NSSet* touches, UIEvent* event);
};

namespace uikit {
// The current first responder, nil when none.
objc::Ref<UIResponder> firstResponder();
}  // namespace uikit
