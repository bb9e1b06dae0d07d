#pragma once
// Defines a host class unless this host lacks it, and each of its methods unless this host lacks that
// selector. Fields are instance variables with a getter of the same name, as the app declares them.
#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/left_out.h"
#include "platform/objc/runtime.h"

namespace host {

// How a setter takes a field's value: objects as plain pointers, checked against the field's class.
template <class M>
struct SetterArgument {
    using type = M;
    static M value(M v) { return v; }
};
template <class U>
struct SetterArgument<objc::Ref<U>> {
    using type = objc::Object*;
    static objc::Ref<U> value(objc::Object* v) { return objc::Ref<U>(objc::cast<U>(v)); }
};

template <auto Member>
struct Field;
template <class T, class M, M T::*Member>
struct Field<Member> {
    using Owner = T;
    static M read(objc::Object* self, objc::SEL) { return static_cast<T*>(self)->*Member; }
    static void write(objc::Object* self, objc::SEL, typename SetterArgument<M>::type value) {
        static_cast<T*>(self)->*Member = SetterArgument<M>::value(value);
    }
};

template <class T>
class HostClass {
public:
    HostClass(std::string_view name, objc::Class superclass) : name_(name) {
        if (!leftOut().hasClass(name)) builder_.emplace(name, superclass);
    }

    template <class F>
    HostClass& method(std::string_view selector, F imp) {
        if (answers(selector)) builder_->method(selector, imp);
        return *this;
    }
    template <class F>
    HostClass& classMethod(std::string_view selector, F imp) {
        if (answers(selector)) builder_->classMethod(selector, imp);
        return *this;
    }
    template <auto Member>
    HostClass& field(std::string_view name) {
        static_assert(std::is_same_v<typename Field<Member>::Owner, T>);
        if (builder_) builder_->ivar(name, Member);
        return method(name, Field<Member>::read);
    }

    // A field the app's code also sets: "setM_nsContent:" beside "m_nsContent".
    template <auto Member>
    HostClass& property(std::string_view name) {
        field<Member>(name);
        std::string setter = "set" + std::string(name) + ":";
        setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
        return method(setter, Field<Member>::write);
    }

    // Nothing when the host lacks the class.
    objc::Class get() const { return builder_ ? builder_->get() : nullptr; }

private:
    bool answers(std::string_view selector) const {
        return builder_ && !leftOut().hasSelector(name_, selector);
    }

    std::string name_;
    std::optional<objc::ClassBuilder<T>> builder_;
};

// The class of a host type, or a clear error when this host lacks it.
template <class T>
objc::Class requireClass() {
    objc::Class cls = T::staticClass();
    if (!cls) throw std::logic_error(std::string("this host lacks the class ") + T::kClassName);
    return cls;
}

}  // namespace host
