#include "platform/uikit/layer.h"

#include <algorithm>

#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsstring.h"
#include "platform/objc/exception.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/geometry.h"
#include "platform/uikit/layer_animation.h"

struct CALayerMethods {
    static CALayer* layer(objc::Object* self) { return static_cast<CALayer*>(self); }

    static objc::Ref<NSArray> sublayers(objc::Object* self, objc::SEL) {
        return NSArray::make({layer(self)->sublayers_.begin(), layer(self)->sublayers_.end()});
    }
    static objc::Ref<CALayer> superlayer(objc::Object* self, objc::SEL) { return layer(self)->superlayer(); }

    // A view's layer has the view's geometry and visibility.
    static CGRect frame(objc::Object* self, objc::SEL) {
        auto* owner = layer(self)->delegate_;
        return owner ? objc::send<CGRect>(owner, "frame") : layer(self)->frame_;
    }
    static void setFrame(objc::Object* self, objc::SEL, CGRect frame) {
        if (auto* owner = layer(self)->delegate_) return objc::send<void>(owner, "setFrame:", frame);
        layer(self)->frame_ = CGRectStandardize(frame);
    }
    static CGRect bounds(objc::Object* self, objc::SEL) {
        auto* owner = layer(self)->delegate_;
        return owner ? objc::send<CGRect>(owner, "bounds") : CGRect{{}, layer(self)->frame_.size};
    }
    static bool isHidden(objc::Object* self, objc::SEL) {
        auto* owner = layer(self)->delegate_;
        return owner ? objc::send<bool>(owner, "isHidden") : layer(self)->hidden_;
    }
    static void setHidden(objc::Object* self, objc::SEL, bool hidden) {
        if (auto* owner = layer(self)->delegate_) return objc::send<void>(owner, "setHidden:", hidden);
        layer(self)->hidden_ = hidden;
    }
    static objc::Ref<NSString> contentsGravity(objc::Object* self, objc::SEL) {
        return NSString::make(layer(self)->contentsGravity_);
    }
    static void setContentsGravity(objc::Object* self, objc::SEL, NSString* gravity) {
        layer(self)->contentsGravity_ = gravity ? gravity->utf8() : "resize";
    }

    // Every insertion first takes the layer out of where it was.
    static void insertAt(CALayer* parent, CALayer* sublayer, std::size_t index) {
        if (!sublayer || sublayer == parent) return;
        objc::Ref<CALayer> keep(sublayer);
        sublayer->removeFromSuperlayer();
        auto& list = parent->sublayers_;
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), keep);
        sublayer->superlayer_ = parent;
    }
    // Where `sibling` stands among the sublayers, counted after `moving` is taken out. A sibling that is not
    // a sublayer raises, as on the platform.
    static std::size_t placeOf(CALayer* parent, CALayer* sibling, CALayer* moving) {
        std::size_t at = 0;
        for (const auto& sub : parent->sublayers_) {
            if (sub.get() == sibling) return at;
            if (sub.get() != moving) ++at;
        }
        objc::raise("NSInvalidArgumentException", "the sibling layer is not a sublayer");
    }
    static void addSublayer(objc::Object* self, objc::SEL, CALayer* sublayer) {
        insertAt(layer(self), sublayer, layer(self)->sublayers_.size());
    }
    static void insertSublayerAtIndex(objc::Object* self, objc::SEL, CALayer* sublayer, unsigned index) {
        insertAt(layer(self), sublayer, index);
    }
    // Without a sibling, below everything or above everything.
    static void insertSublayerBelow(objc::Object* self, objc::SEL, CALayer* sublayer, CALayer* sibling) {
        insertAt(layer(self), sublayer, sibling ? placeOf(layer(self), sibling, sublayer) : 0);
    }
    static void insertSublayerAbove(objc::Object* self, objc::SEL, CALayer* sublayer, CALayer* sibling) {
        insertAt(layer(self), sublayer,
                 sibling ? placeOf(layer(self), sibling, sublayer) + 1 : layer(self)->sublayers_.size());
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
        addAccessors<&CALayer::backgroundColor_>(b, "backgroundColor", "setBackgroundColor:");
        addAccessors<&CALayer::contents_>(b, "contents", "setContents:");
        return b.method("frame", frame)
            .method("setFrame:", setFrame)
            .method("bounds", bounds)
            .method("isHidden", isHidden)
            .method("setHidden:", setHidden)
            .method("contentsGravity", contentsGravity)
            .method("setContentsGravity:", setContentsGravity)
            .method("sublayers", sublayers)
            .method("superlayer", superlayer)
            .method("addSublayer:", addSublayer)
            .method("insertSublayer:atIndex:", insertSublayerAtIndex)
            .method("insertSublayer:below:", insertSublayerBelow)
            .method("insertSublayer:above:", insertSublayerAbove)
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

std::string CALayer::contentsGravity() const {
    auto gravity = objc::send<objc::Ref<NSString>>(this, "contentsGravity");
    return gravity ? gravity->utf8() : std::string();
}
void CALayer::setContentsGravity(std::string_view gravity) {
    objc::send<void(objc::id)>(this, "setContentsGravity:", NSString::make(gravity).get());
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
