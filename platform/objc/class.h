#pragma once
// Classes, meta-classes, methods, instance variables and properties, found by name at run time.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/objc/encoding.h"
#include "platform/objc/ref.h"
#include "platform/objc/selector.h"

namespace objc {

// An implementation as stored; cast back to its exact signature before calling.
using IMP = void (*)();
using Allocator = Object* (*)();

struct Method {
    SEL sel;
    Types types;
    std::atomic<IMP> imp;
};

struct Ivar {
    std::string name;
    Types types;
    std::ptrdiff_t offset;
};

struct Property {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
};

namespace detail {
struct MethodCache;
}

class Class_ : public Object {
public:
    Class_(std::string name, Class superclass, bool isMeta, Allocator allocate);
    ~Class_() override;

    const std::string& name() const { return name_; }
    Class superclass() const { return superclass_; }
    bool isMetaClass() const { return isMeta_; }
    bool isSubclassOf(Class other) const;

    // Makes an instance whose class is this one; the C++ object comes from the nearest allocator.
    Ref<> createInstance();

    detail::MethodCache* cacheForLookup() const { return cache_.load(std::memory_order_acquire); }

private:
    friend struct RuntimeAccess;
    std::atomic<detail::MethodCache*> cache_;
    std::string name_;
    Class superclass_;
    bool isMeta_;
    Allocator allocate_;
    std::vector<Method*> methods_;  // its own methods, guarded by the runtime lock
    std::deque<Ivar> ivars_;        // deques: handed-out pointers stay valid as entries are added
    std::deque<Property> properties_;
};

// The class named `name`, or nothing.
Class getClass(std::string_view name);
// The meta-class of a class: where its class methods live.
inline Class getMetaClass(Class cls) {
    return cls ? cls->isa() : nullptr;
}
Class rootClass();  // NSObject
// Registers a class and its meta-class. Nothing when the name is taken.
Class defineClass(std::string_view name, Class superclass, Allocator allocate = nullptr);

inline Class classOf(const Object* obj) {
    return obj ? obj->isa() : nullptr;
}
std::string_view className(const Object* obj);
bool isKindOfClass(const Object* obj, Class cls);
bool isMemberOfClass(const Object* obj, Class cls);

// Checked down-cast: the object as a T when its class is T's class or a subclass of it.
template <class T>
T* cast(Object* obj) {
    return isKindOfClass(obj, T::staticClass()) ? static_cast<T*>(obj) : nullptr;
}

// The same for an owned object: the result keeps it alive, so casting a temporary is safe.
template <class T, class U>
Ref<T> cast(const Ref<U>& obj) {
    return Ref<T>(cast<T>(obj.get()));
}

template <class T, class... A>
Ref<T> make(Class cls, A&&... args) {
    auto* obj = new T(std::forward<A>(args)...);
    obj->setIsa(cls);
    return Ref<T>::adopt(obj);
}

// ---- methods

Method* getInstanceMethod(Class cls, SEL sel);  // along the superclass chain
inline Method* getClassMethod(Class cls, SEL sel) {
    return getInstanceMethod(getMetaClass(cls), sel);
}
inline IMP methodImplementation(const Method* m) {
    return m ? m->imp.load(std::memory_order_acquire) : nullptr;
}
inline Types methodTypes(const Method* m) {
    return m ? m->types : nullptr;
}
std::vector<Method*> copyMethodList(Class cls);  // the class's own methods

bool addMethod(Class cls, SEL sel, IMP imp, Types types);
IMP replaceMethod(Class cls, SEL sel, IMP imp, Types types);
void exchangeImplementations(Method* a, Method* b);

bool instancesRespondToSelector(Class cls, SEL sel);

// Moves on whenever a method or instance variable is added or changed anywhere; what was derived from the
// method tables under an older value may be stale.
std::uint64_t methodTableGeneration();
inline bool respondsToSelector(const Object* obj, SEL sel) {
    return obj && instancesRespondToSelector(obj->isa(), sel);
}

// ---- instance variables and properties

bool addIvar(Class cls, std::string_view name, Types types, std::ptrdiff_t offset);
const Ivar* getInstanceVariable(Class cls, std::string_view name);  // along the chain

bool addProperty(Class cls, std::string_view name,
                 std::vector<std::pair<std::string, std::string>> attributes);
const Property* getProperty(Class cls, std::string_view name);  // along the chain

}  // namespace objc
