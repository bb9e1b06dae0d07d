#pragma once
// Uniform type identifiers (UTType): the types the system knows, found by identifier ("public.item",
// "public.truetype-font" …); an identifier it does not know gives nil.
#include <string>
#include <string_view>

#include "platform/objc/runtime.h"

class UTType : public objc::Object {
public:
    static objc::Class staticClass();
    // typeWithIdentifier:
    static objc::Ref<UTType> withIdentifier(std::string_view identifier);

    const std::string& identifier() const { return identifier_; }

private:
    friend struct UTTypeMethods;
    std::string identifier_;
};
