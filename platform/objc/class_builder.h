#pragma once
// Defining a runtime class from a C++ type in a few readable lines:
//   ClassBuilder<CMessageWrap>("CMessageWrap", rootClass()).ivar("m_nsContent", &CMessageWrap::content)
//       .method("isSent", isSent).get();
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/objc/ivar.h"
#include "platform/objc/message.h"

namespace objc {

template <class T>
class ClassBuilder {
public:
    ClassBuilder(std::string_view name, Class superclass) : cls_(defineClass(name, superclass, allocator())) {
        if (!cls_) throw std::logic_error("class " + std::string(name) + " is already defined");
    }

    template <class M>
    ClassBuilder& ivar(std::string_view name, M T::*member) {
        addIvar(cls_, name, member);
        return *this;
    }
    template <class F>
    ClassBuilder& method(std::string_view selector, F imp, std::string_view types = {}) {
        addMethod(cls_, sel(selector), +imp, types);
        return *this;
    }
    template <class F>
    ClassBuilder& classMethod(std::string_view selector, F imp, std::string_view types = {}) {
        addMethod(getMetaClass(cls_), sel(selector), +imp, types);
        return *this;
    }
    ClassBuilder& property(std::string_view name,
                           std::vector<std::pair<std::string, std::string>> attributes) {
        addProperty(cls_, name, std::move(attributes));
        return *this;
    }

    Class get() const { return cls_; }

private:
    static Allocator allocator() {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            return []() -> Object* { return new T; };
        else
            return nullptr;
    }

    Class cls_;
};

}  // namespace objc
