#include "platform/uikit/visual_effect_view.h"

#include "platform/uikit/accessor.h"

objc::Class UIVisualEffect::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<UIVisualEffect>("UIVisualEffect", objc::rootClass()).get();
    return cls;
}

struct UIBlurEffectMethods {
    static objc::Ref<> effectWithStyle(objc::Object*, objc::SEL, long style) {
        auto effect = objc::cast<UIBlurEffect>(UIBlurEffect::staticClass()->createInstance());
        effect->style_ = static_cast<UIBlurEffectStyle>(style);
        return effect;
    }
    static long style(objc::Object* self, objc::SEL) { return static_cast<long>(static_cast<UIBlurEffect*>(self)->style_); }

    static objc::Class define() {
        return objc::ClassBuilder<UIBlurEffect>("UIBlurEffect", UIVisualEffect::staticClass())
            .classMethod("effectWithStyle:", effectWithStyle)
            .method("style", style)
            .get();
    }
};

objc::Class UIBlurEffect::staticClass() {
    static const objc::Class cls = UIBlurEffectMethods::define();
    return cls;
}

objc::Ref<UIBlurEffect> UIBlurEffect::make(UIBlurEffectStyle style) {
    return objc::send<objc::Ref<UIBlurEffect>>(staticClass(), "effectWithStyle:", static_cast<long>(style));
}

struct UIVisualEffectViewMethods {
    static UIVisualEffectView* effectView(objc::Object* self) { return static_cast<UIVisualEffectView*>(self); }

    static objc::Ref<> initWithEffect(objc::Object* self, objc::SEL, UIVisualEffect* effect) {
        auto me = objc::send<objc::Ref<>>(self, "initWithFrame:", CGRect{});
        auto* view = effectView(self);
        view->effect_ = effect;
        view->contentView_ = UIView::make();
        view->addSubview(view->contentView_.get());
        return me;
    }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(UIVisualEffectView::staticClass(), self, cmd);
        if (auto& content = effectView(self)->contentView_) content->setFrame(effectView(self)->bounds());
    }

    static objc::Class define() {
        objc::ClassBuilder<UIVisualEffectView> b("UIVisualEffectView", UIView::staticClass());
        uikit::addAccessors<&UIVisualEffectView::effect_>(b, "effect", "setEffect:");
        return b.method("initWithEffect:", initWithEffect)
            .method("contentView", uikit::Accessor<&UIVisualEffectView::contentView_>::get)
            .method("layoutSubviews", layoutSubviews)
            .get();
    }
};

objc::Class UIVisualEffectView::staticClass() {
    static const objc::Class cls = UIVisualEffectViewMethods::define();
    return cls;
}

objc::Ref<UIVisualEffectView> UIVisualEffectView::make(UIVisualEffect* effect) {
    auto view = objc::cast<UIVisualEffectView>(staticClass()->createInstance());
    objc::send<objc::Ref<>(objc::id)>(view.get(), "initWithEffect:", effect);
    return view;
}

namespace {
[[maybe_unused]] const objc::Class registeredBlur = UIBlurEffect::staticClass();
[[maybe_unused]] const objc::Class registeredEffectView = UIVisualEffectView::staticClass();
}  // namespace
