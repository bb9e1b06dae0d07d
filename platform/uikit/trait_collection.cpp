#include "platform/uikit/trait_collection.h"

struct UITraitCollectionMethods {
    static objc::Ref<UITraitCollection> withStyle(objc::Object*, objc::SEL, long style) {
        return UITraitCollection::make(static_cast<UIUserInterfaceStyle>(style));
    }
    static objc::Ref<UITraitCollection> current(objc::Object*, objc::SEL) { return UITraitCollection::current(); }
    static long style(objc::Object* self, objc::SEL) {
        return static_cast<long>(static_cast<UITraitCollection*>(self)->style_);
    }

    static objc::Class define() {
        return objc::ClassBuilder<UITraitCollection>("UITraitCollection", objc::rootClass())
            .classMethod("traitCollectionWithUserInterfaceStyle:", withStyle)
            .classMethod("currentTraitCollection", current)
            .method("userInterfaceStyle", style)
            .get();
    }
};

objc::Class UITraitCollection::staticClass() {
    static const objc::Class cls = UITraitCollectionMethods::define();
    return cls;
}

objc::Ref<UITraitCollection> UITraitCollection::make(UIUserInterfaceStyle style) {
    auto* t = new UITraitCollection;
    t->setIsa(staticClass());
    t->style_ = style;
    return objc::Ref<UITraitCollection>::adopt(t);
}

objc::Ref<UITraitCollection> UITraitCollection::current() { return make(uikit::currentInterfaceStyle()); }
