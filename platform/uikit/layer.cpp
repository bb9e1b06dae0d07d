#include "platform/uikit/layer.h"

#include <algorithm>

#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/layer_animation.h"

struct CALayerMethods {
    static CALayer* layer(objc::Object* self) { return static_cast<CALayer*>(self); }

    static objc::Ref<NSArray> sublayers(objc::Object* self, objc::SEL) {
        return NSArray::make({layer(self)->sublayers_.begin(), layer(self)->sublayers_.end()});
    }
    static objc::Ref<CALayer> superlayer(objc::Object* self, objc::SEL) { return layer(self)->superlayer(); }

    static void addSublayer(objc::Object* self, objc::SEL, CALayer* sublayer) {
        if (!sublayer || sublayer == self) return;
        objc::Ref<CALayer> keep(sublayer);
        sublayer->removeFromSuperlayer();
        layer(self)->sublayers_.push_back(keep);
        sublayer->superlayer_ = layer(self);
    }
    static void removeFromSuperlayer(objc::Object* self, objc::SEL) {
        auto parent = layer(self)->superlayer();
        if (!parent) return;
        auto& siblings = parent->sublayers_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), objc::Ref<CALayer>(layer(self))),
                       siblings.end());
        layer(self)->superlayer_ = nullptr;
    }

    static void addAnimation(objc::Object* self, objc::SEL, objc::Object* animation, NSString* key) {
        if (!animation) return;
        std::string name = key ? key->utf8() : std::string();
        layer(self)->animations_[name] = animation;
        if (auto* timed = objc::cast<CAAnimation>(animation)) timed->didStart(layer(self), name);
    }
    static objc::Ref<> animationForKey(objc::Object* self, objc::SEL, NSString* key) {
        auto& animations = layer(self)->animations_;
        auto found = key ? animations.find(key->utf8()) : animations.end();
        return found == animations.end() ? nullptr : found->second;
    }
    static void removeAnimationForKey(objc::Object* self, objc::SEL, NSString* key) {
        if (key) layer(self)->animations_.erase(key->utf8());
    }
    static void removeAllAnimations(objc::Object* self, objc::SEL) { layer(self)->animations_.clear(); }
    static objc::Ref<NSArray> animationKeys(objc::Object* self, objc::SEL) {
        std::vector<objc::Ref<>> keys;
        for (const auto& [key, animation] : layer(self)->animations_) keys.push_back(NSString::make(key));
        return NSArray::make(std::move(keys));
    }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<CALayer> b("CALayer", objc::rootClass());
        addAccessors<&CALayer::cornerRadius_>(b, "cornerRadius", "setCornerRadius:");
        addAccessors<&CALayer::borderWidth_>(b, "borderWidth", "setBorderWidth:");
        addAccessors<&CALayer::borderColor_>(b, "borderColor", "setBorderColor:");
        addAccessors<&CALayer::masksToBounds_>(b, "masksToBounds", "setMasksToBounds:");
        addAccessors<&CALayer::opacity_>(b, "opacity", "setOpacity:");
        addAccessors<&CALayer::shadowColor_>(b, "shadowColor", "setShadowColor:");
        addAccessors<&CALayer::shadowOpacity_>(b, "shadowOpacity", "setShadowOpacity:");
        addAccessors<&CALayer::shadowRadius_>(b, "shadowRadius", "setShadowRadius:");
        addAccessors<&CALayer::shadowOffset_>(b, "shadowOffset", "setShadowOffset:");
        return b.method("sublayers", sublayers)
            .method("superlayer", superlayer)
            .method("addSublayer:", addSublayer)
            .method("removeFromSuperlayer", removeFromSuperlayer)
            .method("addAnimation:forKey:", addAnimation)
            .method("animationForKey:", animationForKey)
            .method("removeAnimationForKey:", removeAnimationForKey)
            .method("removeAllAnimations", removeAllAnimations)
            .method("animationKeys", animationKeys)
            .get();
    }
};

objc::Class CALayer::staticClass() {
    static const objc::Class cls = CALayerMethods::define();
    return cls;
}

objc::Ref<CALayer> CALayer::make() {
    return objc::cast<CALayer>(staticClass()->createInstance());
}

void CALayer::addAnimation(objc::Object* animation, std::string_view key) {
    objc::send<void(objc::id, objc::id)>(this, "addAnimation:forKey:", animation, NSString::make(key).get());
}
objc::Ref<> CALayer::animationForKey(std::string_view key) const {
    return objc::send<objc::Ref<>(objc::id)>(this, "animationForKey:", NSString::make(key).get());
}
void CALayer::removeAnimationForKey(std::string_view key) {
    objc::send<void(objc::id)>(this, "removeAnimationForKey:", NSString::make(key).get());
}
std::vector<std::string> CALayer::animationKeys() const {
    std::vector<std::string> keys;
    auto array = objc::send<objc::Ref<NSArray>>(this, "animationKeys");
    for (const auto& key : array->items()) keys.push_back(*stringValue(key));
    return keys;
}
