#include "platform/foundation/nsitem_provider.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/dispatch/global_queue.h"
#include "platform/foundation/nsblock.h"

namespace foundation {
namespace {

std::vector<std::string> typeIdentifiers(objc::Class cls, std::string_view selector) {
    std::vector<std::string> names;
    if (!objc::respondsToSelector(cls, objc::sel(selector))) return names;
    if (auto listed = objc::cast<NSArray>(objc::send<objc::Ref<>>(cls, selector)))
        for (const auto& name : listed->items())
            if (auto text = stringValue(name.get())) names.push_back(*text);
    return names;
}

constexpr std::array stringTypes{UTTypeUTF8PlainText};

}  // namespace
}  // namespace foundation

struct NSItemProviderMethods {
    static NSItemProvider* provider(objc::Object* self) { return static_cast<NSItemProvider*>(self); }

    static bool provides(const NSItemProvider* provider, std::string_view type) {
        const auto& registered = provider->typeIdentifiers_->items();
        return std::any_of(registered.begin(), registered.end(),
                           [&](const objc::Ref<>& name) { return stringValue(name.get()) == type; });
    }

    static objc::Ref<> initWithObject(objc::Object* self, objc::SEL, objc::Object* object) {
        if (!object)
            objc::raise("NSInvalidArgumentException", "NSItemProvider initWithObject: needs an object");
        std::vector<objc::Ref<>> names;
        for (const auto& name :
             foundation::typeIdentifiers(objc::classOf(object), "writableTypeIdentifiersForItemProvider"))
            names.push_back(NSString::make(name));
        provider(self)->object_ = object;
        provider(self)->typeIdentifiers_ = NSArray::make(std::move(names));
        return objc::Ref<>(self);
    }
    static objc::Ref<> registeredTypeIdentifiers(objc::Object* self, objc::SEL) {
        return provider(self)->typeIdentifiers_;
    }
    static bool canLoadObjectOfClass(objc::Object* self, objc::SEL, objc::Class cls) {
        const auto readable = foundation::typeIdentifiers(cls, "readableTypeIdentifiersForItemProvider");
        return std::any_of(readable.begin(), readable.end(),
                           [&](const std::string& type) { return provides(provider(self), type); });
    }

    // What a load of `cls` gives: the object, or the error that explains why not.
    static std::pair<objc::Ref<>, objc::Ref<NSError>> load(NSItemProvider* self, objc::Class cls) {
        const std::string wanted(cls ? cls->name() : "nil");
        if (!self->canLoadObjectOfClass(cls))
            return {nullptr, NSError::make(NSItemProviderErrorDomain, NSItemProviderUnavailableCoercionError,
                                           "Cannot load an object of class " + wanted + " from an item of " +
                                               std::string(objc::className(self->object_.get())))};
        if (!objc::isKindOfClass(self->object_.get(), cls))
            return {nullptr,
                    NSError::make(NSItemProviderErrorDomain, NSItemProviderUnexpectedValueClassError,
                                  "The item is a " + std::string(objc::className(self->object_.get())) +
                                      ", not a " + wanted)};
        return {self->object_, nullptr};
    }
    static void loadObjectOfClass(objc::Object* self, objc::SEL, objc::Class cls, objc::Object* completion) {
        if (!completion)
            objc::raise("NSInvalidArgumentException",
                        "loadObjectOfClass:completionHandler: needs a completion");
        dispatch::globalQueue().async(
            [provider = objc::Ref<NSItemProvider>(provider(self)), cls, handler = objc::Ref<>(completion)] {
                auto [object, error] = load(provider.get(), cls);
                invokeBlock(handler.get(), object.get(), static_cast<objc::Object*>(error.get()));
            });
    }

    static objc::Class define() {
        // Strings are Foundation's own providable class; UIKit adds its images when it loads.
        foundation::adoptItemProviding<foundation::stringTypes>(NSString::staticClass());
        return objc::ClassBuilder<NSItemProvider>("NSItemProvider", objc::rootClass())
            .method("initWithObject:", initWithObject)
            .method("registeredTypeIdentifiers", registeredTypeIdentifiers)
            .method("canLoadObjectOfClass:", canLoadObjectOfClass)
            .method("loadObjectOfClass:completionHandler:", loadObjectOfClass)
            .get();
    }
};

objc::Class NSItemProvider::staticClass() {
    static const objc::Class cls = NSItemProviderMethods::define();
    return cls;
}

objc::Ref<NSItemProvider> NSItemProvider::make(objc::Object* object) {
    auto made = staticClass()->createInstance();
    return objc::cast<NSItemProvider>(
        objc::send<objc::Ref<>(objc::id)>(made.get(), "initWithObject:", object));
}

namespace {
[[maybe_unused]] const objc::Class registered = NSItemProvider::staticClass();
}  // namespace
