#include "recorders.h"

#include <gtest/gtest.h>

#include "platform/dispatch/clock.h"

namespace uikit_test {
namespace {

constexpr const char* stateNames[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};

class RecordingController : public UIViewController {
public:
    static objc::Class staticClass();
};

void note(objc::Object* self, objc::SEL cmd) {
    journal().push_back(static_cast<UIViewController*>(self)->title() + " " + std::string(objc::selName(cmd)));
}
void recordLoad(objc::Object* self, objc::SEL cmd) {
    note(self, cmd);
    objc::sendSuper<void>(RecordingController::staticClass(), self, cmd);
}
void recordAppearance(objc::Object* self, objc::SEL cmd, bool animated) {
    note(self, cmd);
    objc::sendSuper<void>(RecordingController::staticClass(), self, cmd, animated);
}

objc::Class RecordingController::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<RecordingController>("RecordingController",
                                                                           UIViewController::staticClass())
                                       .method("viewDidLoad", recordLoad)
                                       .method("viewWillAppear:", recordAppearance)
                                       .method("viewDidAppear:", recordAppearance)
                                       .method("viewWillDisappear:", recordAppearance)
                                       .method("viewDidDisappear:", recordAppearance)
                                       .get();
    return cls;
}

void handle(objc::Object* self, objc::SEL, UIGestureRecognizer* recognizer) {
    journal().push_back(static_cast<ActionTarget*>(self)->name + " " +
                        stateNames[static_cast<long>(recognizer->state())]);
}

GestureGate* gate(objc::Object* self) { return static_cast<GestureGate*>(self); }
bool shouldBegin(objc::Object* self, objc::SEL, objc::Object*) { return gate(self)->allowsBegin; }
bool simultaneous(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) { return gate(self)->allowsSimultaneous; }
bool receive(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) { return gate(self)->receivesTouches; }

// Touches are stamped with the platform clock; every suite runs on the virtual one, chosen before any use.
class VirtualClockEnvironment : public testing::Environment {
public:
    void SetUp() override { dispatch::useVirtualClock(); }
};
[[maybe_unused]] testing::Environment* const virtualClock = testing::AddGlobalTestEnvironment(new VirtualClockEnvironment);

}  // namespace

std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

objc::Ref<UIViewController> recordingController(std::string_view title) {
    auto controller = UIViewController::make(RecordingController::staticClass());
    controller->setTitle(title);
    return controller;
}

objc::Class ActionTarget::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<ActionTarget>("ActionTarget", objc::rootClass()).method("handle:", handle).get();
    return cls;
}
objc::Ref<ActionTarget> ActionTarget::make(std::string name) {
    auto target = objc::cast<ActionTarget>(staticClass()->createInstance());
    target->name = std::move(name);
    return target;
}
objc::SEL ActionTarget::action() { return objc::sel("handle:"); }

objc::Class GestureGate::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<GestureGate>("GestureGate", objc::rootClass())
            .method("gestureRecognizerShouldBegin:", shouldBegin)
            .method("gestureRecognizer:shouldRecognizeSimultaneouslyWithGestureRecognizer:", simultaneous)
            .method("gestureRecognizer:shouldReceiveTouch:", receive)
            .get();
    return cls;
}
objc::Ref<GestureGate> GestureGate::make() { return objc::cast<GestureGate>(staticClass()->createInstance()); }

}  // namespace uikit_test
