#include "platform/uikit/responder.h"

#include <mutex>

#include "platform/foundation/nsset.h"
#include "platform/uikit/event.h"

namespace {

std::mutex firstResponderMutex;
objc::WeakRef<UIResponder> currentFirstResponder;

void setFirstResponder(UIResponder* responder) {
    std::lock_guard lock(firstResponderMutex);
    currentFirstResponder = responder;
}

namespace imp {

objc::Ref<UIResponder> nextResponder(objc::Object*, objc::SEL) { return nullptr; }
bool canBecomeFirstResponder(objc::Object*, objc::SEL) { return false; }
bool canResignFirstResponder(objc::Object*, objc::SEL) { return true; }
bool isFirstResponder(objc::Object* self, objc::SEL) { return uikit::firstResponder().get() == self; }

bool becomeFirstResponder(objc::Object* self, objc::SEL) {
    auto* responder = static_cast<UIResponder*>(self);
    if (responder->isFirstResponder()) return true;
    if (!responder->canBecomeFirstResponder()) return false;
    if (auto current = uikit::firstResponder(); current && !current->resignFirstResponder()) return false;
    setFirstResponder(responder);
    return true;
}

bool resignFirstResponder(objc::Object* self, objc::SEL) {
    if (!objc::send<bool>(self, "canResignFirstResponder")) return false;
    if (static_cast<UIResponder*>(self)->isFirstResponder()) setFirstResponder(nullptr);
    return true;
}

void passTouchesOn(objc::Object* self, objc::SEL cmd, NSSet* touches, UIEvent* event) {
    if (auto next = static_cast<UIResponder*>(self)->nextResponder())
        objc::send<void(objc::id, objc::id)>(next.get(), cmd, touches, event);
}

}  // namespace imp
}  // namespace

objc::Class UIResponder::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<UIResponder>("UIResponder", objc::rootClass())
                                       .method("nextResponder", imp::nextResponder)
                                       .method("canBecomeFirstResponder", imp::canBecomeFirstResponder)
                                       .method("canResignFirstResponder", imp::canResignFirstResponder)
                                       .method("isFirstResponder", imp::isFirstResponder)
                                       .method("becomeFirstResponder", imp::becomeFirstResponder)
                                       .method("resignFirstResponder", imp::resignFirstResponder)
                                       .method("touchesBegan:withEvent:", imp::passTouchesOn)
                                       .method("touchesMoved:withEvent:", imp::passTouchesOn)
                                       .method("touchesEnded:withEvent:", imp::passTouchesOn)
                                       .method("touchesCancelled:withEvent:", imp::passTouchesOn)
                                       .get();
    return cls;
}

objc::Ref<UIResponder> UIResponder::nextResponder() const {
    return objc::send<objc::Ref<UIResponder>>(this, "nextResponder");
}
bool UIResponder::isFirstResponder() const { return objc::send<bool>(this, "isFirstResponder"); }
bool UIResponder::canBecomeFirstResponder() const { return objc::send<bool>(this, "canBecomeFirstResponder"); }
bool UIResponder::becomeFirstResponder() { return objc::send<bool>(this, "becomeFirstResponder"); }
bool UIResponder::resignFirstResponder() { return objc::send<bool>(this, "resignFirstResponder"); }

void UIResponder::touchesBegan(NSSet* touches, UIEvent* event) {
    objc::send<void(objc::id, objc::id)>(this, "touchesBegan:withEvent:", touches, event);
}
void UIResponder::touchesMoved(NSSet* touches, UIEvent* event) {
    objc::send<void(objc::id, objc::id)>(this, "touchesMoved:withEvent:", touches, event);
}
void UIResponder::touchesEnded(NSSet* touches, UIEvent* event) {
    objc::send<void(objc::id, objc::id)>(this, "touchesEnded:withEvent:", touches, event);
}
void UIResponder::touchesCancelled(NSSet* touches, UIEvent* event) {
    objc::send<void(objc::id, objc::id)>(this, "touchesCancelled:withEvent:", touches, event);
}

namespace uikit {
objc::Ref<UIResponder> firstResponder() {
    std::lock_guard lock(firstResponderMutex);
    return currentFirstResponder.lock();
}
}  // namespace uikit
