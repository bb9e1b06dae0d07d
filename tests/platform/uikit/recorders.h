#pragma once
// Runtime classes that write down what reaches them: controllers their life cycle, targets their actions,
// and a recogniser delegate whose answers a test sets.
#include <string>
#include <vector>

#include "platform/uikit/gesture_recognizer.h"
#include "platform/uikit/view_controller.h"

namespace uikit_test {

// Shared by every recorder, in the order things happened: "A viewWillAppear:", "tap ended" …
std::vector<std::string>& journal();

// A UIViewController subclass that notes each life-cycle message under its title and passes it to super.
objc::Ref<UIViewController> recordingController(std::string_view title);

// Notes "<name> <state>" for each action it receives.
class ActionTarget : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<ActionTarget> make(std::string name);
    static objc::SEL action();  // "handle:"
    std::string name;
};

class GestureGate : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<GestureGate> make();
    bool allowsBegin = true;
    bool allowsSimultaneous = false;
    bool receivesTouches = true;
};

}  // namespace uikit_test
