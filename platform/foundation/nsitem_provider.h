#pragma once
// Item providers: an object offered to another part of the app (a drop, a share) as the uniform type
// identifiers its class can be written as. A class takes part by answering the class methods
// +writableTypeIdentifiersForItemProvider and +readableTypeIdentifiersForItemProvider (see
// adoptItemProviding); Foundation's strings do, and UIKit adds its images the same way, so Foundation never
// names a UIKit class. Objects load asynchronously on the global queue.
#include <string_view>
#include <vector>

#include "platform/foundation/nsarray.h"
#include "platform/foundation/nserror.h"
#include "platform/foundation/nsstring.h"

inline constexpr std::string_view UTTypePNG = "public.png";
inline constexpr std::string_view UTTypeUTF8PlainText = "public.utf8-plain-text";

inline constexpr std::string_view NSItemProviderErrorDomain = "NSItemProviderErrorDomain";
// The object is not of the class asked for, though it has a type that class reads.
inline constexpr long NSItemProviderUnexpectedValueClassError = -1100;
// The provider has no type the class asked for reads.
inline constexpr long NSItemProviderUnavailableCoercionError = -1200;

class NSItemProvider : public objc::Object {
public:
    static objc::Class staticClass();
    // initWithObject:; the object's class must answer +writableTypeIdentifiersForItemProvider.
    static objc::Ref<NSItemProvider> make(objc::Object* object);

    objc::Ref<NSArray> registeredTypeIdentifiers() const {
        return objc::send<objc::Ref<NSArray>>(this, "registeredTypeIdentifiers");
    }
    bool canLoadObjectOfClass(objc::Class cls) const {
        return objc::send<bool>(this, "canLoadObjectOfClass:", cls);
    }
    // loadObjectOfClass:completionHandler:. The block, ^(id object, NSError *error), runs later on the global
    // queue with the object, or with an error and no object.
    void loadObjectOfClass(objc::Class cls, objc::Object* completionHandler) {
        objc::send<void(objc::Class, objc::id)>(this, "loadObjectOfClass:completionHandler:", cls,
                                                completionHandler);
    }

private:
    friend struct NSItemProviderMethods;
    objc::Ref<> object_;
    objc::Ref<NSArray> typeIdentifiers_;
};

namespace foundation {

// Makes instances of `cls` travel in item providers as the types `Identifiers` lists, read and written
// alike. A class that already answers keeps its own answer.
template <const auto& Identifiers>
void adoptItemProviding(objc::Class cls) {
    struct Answer {
        static objc::Ref<> typeIdentifiers(objc::Object*, objc::SEL) {
            std::vector<objc::Ref<>> names;
            for (std::string_view identifier : Identifiers) names.push_back(NSString::make(identifier));
            return NSArray::make(std::move(names));
        }
    };
    for (std::string_view selector :
         {"writableTypeIdentifiersForItemProvider", "readableTypeIdentifiersForItemProvider"})
        objc::addMethod(objc::getMetaClass(cls), objc::sel(selector), Answer::typeIdentifiers);
}

}  // namespace foundation
