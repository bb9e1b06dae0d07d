#pragma once
// Haptics: impact generators. Nothing vibrates; each impact is recorded so a test can read it back.
#include <vector>

#include "platform/objc/runtime.h"

enum class UIImpactFeedbackStyle : long { light = 0, medium = 1, heavy = 2, soft = 3, rigid = 4 };

class UIImpactFeedbackGenerator : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<UIImpactFeedbackGenerator> make(UIImpactFeedbackStyle style);  // initWithStyle:

    void prepare() { objc::send<void>(this, "prepare"); }
    void impactOccurred() { objc::send<void>(this, "impactOccurred"); }

    // Every impact of the process, oldest first.
    static const std::vector<UIImpactFeedbackStyle>& recordedImpacts();

private:
    friend struct UIImpactFeedbackGeneratorMethods;
    UIImpactFeedbackStyle style_ = UIImpactFeedbackStyle::medium;
};
