#include "platform/foundation/kvc.h"

#include <cctype>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/foundation/nsnumber.h"
#include "platform/foundation/nsstring.h"
#include "platform/foundation/text_map.h"

using objc::Class;
using objc::Object;
using objc::Ref;
using objc::SEL;

namespace {

const SEL kValueForKey = objc::sel("valueForKey:");
const SEL kSetValueForKey = objc::sel("setValue:forKey:");
const SEL kValueForUndefinedKey = objc::sel("valueForUndefinedKey:");
const SEL kSetValueForUndefinedKey = objc::sel("setValue:forUndefinedKey:");
const SEL kSetNilValueForKey = objc::sel("setNilValueForKey:");
const SEL kAccessIvarsDirectly = objc::sel("accessInstanceVariablesDirectly");

template <class T>
struct Tag {
    using type = T;
};

// Calls `use(Tag<T>{})` with the scalar type an encoding names; false for encodings that are not scalars.
template <class F>
bool withScalar(std::string_view code, F&& use) {
    if (code.size() != 1) return false;
    switch (code[0]) {
        case 'B':
            use(Tag<bool>{});
            return true;
        case 'c':
            use(Tag<signed char>{});
            return true;
        case 'C':
            use(Tag<unsigned char>{});
            return true;
        case 's':
            use(Tag<short>{});
            return true;
        case 'S':
            use(Tag<unsigned short>{});
            return true;
        case 'i':
            use(Tag<int>{});
            return true;
        case 'I':
            use(Tag<unsigned int>{});
            return true;
        case 'q':
            use(Tag<long>{});
            return true;
        case 'Q':
            use(Tag<unsigned long>{});
            return true;
        case 'f':
            use(Tag<float>{});
            return true;
        case 'd':
            use(Tag<double>{});
            return true;
        default:
            return false;
    }
}

template <class T>
Ref<> box(T v) {
    if constexpr (std::is_same_v<T, bool>)
        return NSNumber::boolean(v);
    else if constexpr (std::is_floating_point_v<T>)
        return NSNumber::real(v);
    else if constexpr (std::is_unsigned_v<T>)
        return NSNumber::make(NSNumber::Value(static_cast<unsigned long long>(v)));
    else
        return NSNumber::integer(v);
}

template <class T>
T unbox(Object* value) {
    if (!objc::isKindOfClass(value, NSNumber::staticClass()) &&
        !objc::isKindOfClass(value, NSString::staticClass()))
        objc::raise("NSInvalidArgumentException",
                    "-[" + std::string(objc::className(value)) +
                        " numeric value]: unrecognized selector sent to instance");
    if constexpr (std::is_same_v<T, bool>)
        return boolValueOf(value);
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(doubleValueOf(value));
    else
        return static_cast<T>(integerValueOf(value));
}

std::string capitalized(std::string_view key) {
    std::string k(key);
    if (!k.empty()) k[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(k[0])));
    return k;
}

std::string joined(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
}

// The encoding of a method's result when it takes no arguments ("q@:" gives "q"), or nothing.
std::string_view getterResult(const objc::Method* m) {
    std::string_view types = *m->types;
    return types.ends_with("@:") ? types.substr(0, types.size() - 2) : std::string_view();
}

// The encoding of a method's one argument when it returns nothing ("v@:q" gives "q"), or nothing.
std::string_view setterArgument(const objc::Method* m) {
    std::string_view types = *m->types;
    return types.starts_with("v@:") ? types.substr(3) : std::string_view();
}

// How a key is read on instances of one class, found once and kept until the method tables change.
struct ReadPlan {
    enum class Kind { undefined, getter, variable } kind = Kind::undefined;
    SEL getter = nullptr;
    char code = 0;  // the encoding of the getter's result or of the variable
    std::ptrdiff_t offset = 0;
};

bool readable(std::string_view code) {
    return code == "@" || code == "#" || withScalar(code, [](auto) {});
}

ReadPlan resolveReadPlan(Class cls, std::string_view key) {
    const std::string cap = capitalized(key);
    for (const std::string& name :
         {joined("get", cap), std::string(key), joined("is", cap), joined("_", key)}) {
        SEL s = objc::sel(name);
        const objc::Method* m = objc::getInstanceMethod(cls, s);
        if (m && readable(getterResult(m))) return {ReadPlan::Kind::getter, s, getterResult(m)[0], 0};
    }
    if (!objc::send<bool()>(cls, kAccessIvarsDirectly)) return {};
    for (const std::string& name :
         {joined("_", key), joined("_is", cap), std::string(key), joined("is", cap)}) {
        const objc::Ivar* iv = objc::getInstanceVariable(cls, name);
        if (iv && readable(*iv->types))
            return {ReadPlan::Kind::variable, nullptr, (*iv->types)[0], iv->offset};
    }
    return {};
}

class ReadPlans {
public:
    // This thread's last plan is looked at first, without the lock: a reader mostly reads one key of one
    // class many times over (a key of every item of a list).
    ReadPlan planFor(Class cls, std::string_view key) {
        const std::uint64_t generation = objc::methodTableGeneration();
        thread_local struct {
            Class cls = nullptr;
            std::uint64_t generation = 0;
            std::string key;
            ReadPlan plan;
        } last;
        if (last.cls == cls && last.generation == generation && last.key == key) return last.plan;
        last.plan = sharedPlanFor(cls, key, generation);
        last.cls = cls;
        last.generation = generation;
        last.key = key;
        return last.plan;
    }

private:
    ReadPlan sharedPlanFor(Class cls, std::string_view key, std::uint64_t generation) {
        {
            std::shared_lock read(lock_);
            if (generation_ == generation)
                if (auto byClass = plans_.find(cls); byClass != plans_.end())
                    if (auto plan = byClass->second.find(key); plan != byClass->second.end())
                        return plan->second;
        }
        ReadPlan plan = resolveReadPlan(cls, key);
        std::unique_lock write(lock_);
        if (generation_ != generation) {
            plans_.clear();
            generation_ = generation;
        }
        plans_[cls].emplace(std::string(key), plan);
        return plan;
    }

    std::shared_mutex lock_;
    std::uint64_t generation_ = 0;
    std::unordered_map<Class, TextMap<ReadPlan>> plans_;
};

ReadPlans& readPlans() {
    static auto* plans = new ReadPlans;  // used until the process ends
    return *plans;
}

// Calls `use` with the scalar the plan reads, in its own type; false when the plan reads no scalar.
template <class F>
bool readScalar(Object* obj, const ReadPlan& plan, F&& use) {
    if (plan.kind == ReadPlan::Kind::undefined) return false;
    return withScalar(std::string_view(&plan.code, 1), [&](auto tag) {
        using T = typename decltype(tag)::type;
        if (plan.kind == ReadPlan::Kind::getter)
            use(objc::send<T()>(obj, plan.getter));
        else
            use(*reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(obj) + plan.offset));
    });
}

// `keyObject` is the key as a string object when the caller has one; made only when the key is undefined.
Ref<> readValue(Object* obj, std::string_view key, Object* keyObject) {
    ReadPlan plan = readPlans().planFor(obj->isa(), key);
    switch (plan.kind) {
        case ReadPlan::Kind::undefined: {
            Ref<> k = keyObject ? Ref<>(keyObject) : Ref<>(NSString::make(key));
            return objc::send<Ref<>(Object*)>(obj, kValueForUndefinedKey, k.get());
        }
        case ReadPlan::Kind::getter:
            if (plan.code == '@') return objc::send<Ref<>()>(obj, plan.getter);
            if (plan.code == '#') return Ref<>(objc::send<Class()>(obj, plan.getter));
            break;
        case ReadPlan::Kind::variable:
            if (plan.code == '@')
                return *reinterpret_cast<Ref<>*>(reinterpret_cast<unsigned char*>(obj) + plan.offset);
            if (plan.code == '#')
                return Ref<>(*reinterpret_cast<Class*>(reinterpret_cast<unsigned char*>(obj) + plan.offset));
            break;
    }
    Ref<> value;
    readScalar(obj, plan, [&](auto scalar) { value = box(scalar); });
    return value;
}

bool accessesIvarsDirectly(const Object* obj) {
    return objc::send<bool()>(obj->isa(), kAccessIvarsDirectly);
}

std::optional<const objc::Ivar*> findIvar(const Object* obj, std::string_view key) {
    if (!accessesIvarsDirectly(obj)) return std::nullopt;
    const std::string cap = capitalized(key);
    for (const std::string& name :
         {joined("_", key), joined("_is", cap), std::string(key), joined("is", cap)})
        if (const objc::Ivar* iv = objc::getInstanceVariable(obj->isa(), name)) return iv;
    return std::nullopt;
}

bool writeWithSetter(Object* obj, Object* value, std::string_view key) {
    const std::string cap = capitalized(key);
    for (const std::string& name : {joined("set", cap, ":"), joined("_set", cap, ":")}) {
        SEL s = objc::sel(name);
        const objc::Method* m = objc::getInstanceMethod(obj->isa(), s);
        if (!m) continue;
        std::string_view argument = setterArgument(m);
        if (argument == "@") {
            objc::send<void(Object*)>(obj, s, value);
            return true;
        }
        if (!value && !argument.empty()) {
            objc::send<void(Object*)>(obj, kSetNilValueForKey, NSString::make(key).get());
            return true;
        }
        if (withScalar(argument, [&](auto tag) {
                using T = typename decltype(tag)::type;
                objc::send<void(T)>(obj, s, unbox<T>(value));
            }))
            return true;
    }
    return false;
}

bool writeIvar(Object* obj, Object* value, std::string_view key) {
    auto iv = findIvar(obj, key);
    if (!iv) return false;
    const std::string& name = (*iv)->name;
    std::string_view types = *(*iv)->types;
    if (types == "@") {
        *objc::ivarPointer<Ref<>>(obj, name) = Ref<>(value);
        return true;
    }
    if (!value) {
        objc::send<void(Object*)>(obj, kSetNilValueForKey, NSString::make(key).get());
        return true;
    }
    return withScalar(types, [&](auto tag) {
        using T = typename decltype(tag)::type;
        *objc::ivarPointer<T>(obj, name) = unbox<T>(value);
    });
}

// ---- the root class's methods

Ref<> defaultValueForKey(Object* self, SEL, Object* key) {
    return readValue(self, stringValue(key).value_or(""), key);
}

void defaultSetValueForKey(Object* self, SEL, Object* value, Object* key) {
    std::string k = stringValue(key).value_or("");
    if (writeWithSetter(self, value, k) || writeIvar(self, value, k)) return;
    objc::send<void(Object*, Object*)>(self, kSetValueForUndefinedKey, value, key);
}

[[noreturn]] void undefinedKey(Object* self, Object* key, const char* method) {
    objc::raise("NSUndefinedKeyException",
                "[<" + std::string(objc::className(self)) + "> " + method +
                    "]: this class is not key value coding-compliant for the key " +
                    stringValue(key).value_or("(null)") + ".");
}
Ref<> valueForUndefinedKey(Object* self, SEL, Object* key) {
    undefinedKey(self, key, "valueForUndefinedKey:");
}
void setValueForUndefinedKey(Object* self, SEL, Object*, Object* key) {
    undefinedKey(self, key, "setValue:forUndefinedKey:");
}
void setNilValueForKey(Object* self, SEL, Object* key) {
    objc::raise("NSInvalidArgumentException",
                "[<" + std::string(objc::className(self)) +
                    "> setNilValueForKey]: could not set nil as the value for the key " +
                    stringValue(key).value_or("(null)") + ".");
}
bool accessInstanceVariablesDirectly(Object*, SEL) {
    return true;
}

bool installed = [] {
    Class root = objc::rootClass();
    objc::addMethod(root, kValueForKey, defaultValueForKey);
    objc::addMethod(root, kSetValueForKey, defaultSetValueForKey);
    objc::addMethod(root, kValueForUndefinedKey, valueForUndefinedKey);
    objc::addMethod(root, kSetValueForUndefinedKey, setValueForUndefinedKey);
    objc::addMethod(root, kSetNilValueForKey, setNilValueForKey);
    objc::addMethod(objc::getMetaClass(root), kAccessIvarsDirectly, accessInstanceVariablesDirectly);
    return true;
}();

// Most classes keep the root's reading; for them a read skips making a key object and a send.
bool readsAsRoot(const Object* obj) {
    return objc::implementationOf(obj->isa(), kValueForKey) ==
           reinterpret_cast<objc::IMP>(&defaultValueForKey);
}

}  // namespace

Ref<> valueForKey(const Object* obj, std::string_view key) {
    if (!obj) return nullptr;
    if (readsAsRoot(obj)) return readValue(const_cast<Object*>(obj), key, nullptr);
    return objc::send<Ref<>(Object*)>(obj, kValueForKey, NSString::make(key).get());
}

std::optional<double> doubleValueForKey(const Object* obj, std::string_view key) {
    if (!obj) return std::nullopt;
    if (readsAsRoot(obj)) {
        const ReadPlan plan = readPlans().planFor(obj->isa(), key);
        std::optional<double> scalar;
        if (readScalar(const_cast<Object*>(obj), plan,
                       [&](auto read) { scalar = static_cast<double>(read); }))
            return scalar;
    }
    Ref<> value = valueForKey(obj, key);
    if (!objc::isKindOfClass(value.get(), NSNumber::staticClass()) &&
        !objc::isKindOfClass(value.get(), NSString::staticClass()))
        return std::nullopt;
    return doubleValueOf(value.get());
}

void setValueForKey(Object* obj, Object* value, std::string_view key) {
    objc::send<void(Object*, Object*)>(obj, kSetValueForKey, value, NSString::make(key).get());
}

Ref<> valueForKeyPath(const Object* obj, std::string_view path) {
    Ref<> current(const_cast<Object*>(obj));
    while (current) {
        std::size_t dot = path.find('.');
        current = valueForKey(current, path.substr(0, dot));
        if (dot == std::string_view::npos) break;
        path.remove_prefix(dot + 1);
    }
    return current;
}
