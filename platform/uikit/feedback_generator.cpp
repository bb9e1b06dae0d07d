#include "platform/uikit/feedback_generator.h"

namespace {

std::vector<UIImpactFeedbackStyle>& impacts() {
    static std::vector<UIImpactFeedbackStyle> recorded;
    return recorded;
}

}  // namespace

struct UIImpactFeedbackGeneratorMethods {
    static UIImpactFeedbackGenerator* generator(objc::Object* self) {
        return static_cast<UIImpactFeedbackGenerator*>(self);
    }
    static objc::Ref<> initWithStyle(objc::Object* self, objc::SEL, long style) {
        generator(self)->style_ = static_cast<UIImpactFeedbackStyle>(style);
        return objc::Ref<>(self);
    }
    static void prepare(objc::Object*, objc::SEL) {}
    static void impactOccurred(objc::Object* self, objc::SEL) { impacts().push_back(generator(self)->style_); }

    static objc::Class define() {
        return objc::ClassBuilder<UIImpactFeedbackGenerator>("UIImpactFeedbackGenerator", objc::rootClass())
            .method("initWithStyle:", initWithStyle)
            .method("prepare", prepare)
            .method("impactOccurred", impactOccurred)
            .get();
    }
};

objc::Class UIImpactFeedbackGenerator::staticClass() {
    static const objc::Class cls = UIImpactFeedbackGeneratorMethods::define();
    return cls;
}

objc::Ref<UIImpactFeedbackGenerator> UIImpactFeedbackGenerator::make(UIImpactFeedbackStyle style) {
    auto made = objc::cast<UIImpactFeedbackGenerator>(staticClass()->createInstance());
    objc::send<objc::Ref<>(long)>(made.get(), "initWithStyle:", static_cast<long>(style));
    return made;
}

const std::vector<UIImpactFeedbackStyle>& UIImpactFeedbackGenerator::recordedImpacts() { return impacts(); }

namespace {
[[maybe_unused]] const objc::Class registered = UIImpactFeedbackGenerator::staticClass();
}  // namespace
