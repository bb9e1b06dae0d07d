#pragma once
// Sending messages: typed sends checked against the method's encoding, super sends, and hook slots.
#include <atomic>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/objc/class.h"
#include "platform/objc/encoding.h"
#include "platform/objc/exception.h"

namespace objc {
namespace detail {

struct CacheEntry {
    std::atomic<SEL> sel;
    IMP imp;  // null: the class does not answer the selector
    Types types;
};

// Open addressing; entries are written once and published through `sel`, so readers take no lock.
struct MethodCache {
    std::uint32_t mask;
    std::uint32_t occupied;
    CacheEntry* entries() { return reinterpret_cast<CacheEntry*>(this + 1); }
};

struct Resolved {
    IMP imp;
    Types types;
};

Resolved lookupSlow(Class cls, SEL sel);
// The cache probed from the selector's home entry on, then the method lists when the cache has no entry.
Resolved lookupProbing(Class cls, SEL sel);

inline std::size_t cacheHash(SEL sel) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(sel) >> 4) * 0x9E3779B97F4A7C15ull >>
                                    32);
}

inline Resolved lookup(Class cls, SEL sel);

[[noreturn]] void unrecognizedSelector(const Object* self, SEL sel);
// Why a send whose types differ from the method's cannot go ahead; a method that is missing has no types.
[[noreturn]] void refuseSend(const Object* self, SEL sel, Resolved method, Types send);

template <class R>
R zeroValue() {
    if constexpr (!std::is_void_v<R>) return R{};
}

// An object argument of any type travels as `id`; everything else as itself.
template <class A>
using Normalized =
    std::conditional_t<isObjectPointer<std::decay_t<A>> || IsRef<std::remove_cvref_t<A>>::value,
                       std::conditional_t<std::is_same_v<std::decay_t<A>, Class>, Class, id>,
                       std::decay_t<A>>;

template <class SigOrResult, class... Args>
struct SendSignature {
    using type = SigOrResult(Normalized<Args>...);
};
template <class R, class... A, class... Args>
struct SendSignature<R(A...), Args...> {
    using type = R(A...);
};

template <class Sig>
struct Call;
template <class R, class... A>
struct Call<R(A...)> {
    template <class... Args>
    [[gnu::always_inline]] static R through(Resolved r, id self, SEL sel, Args&&... args) {
        // One test covers both refusals: a missing method has no types, and a send always has some.
        if (r.types != Signature<R(A...)>::types()) [[unlikely]]
            refuseSend(self, sel, r, Signature<R(A...)>::types());
        using Imp = typename Signature<R(A...)>::Imp;
        return reinterpret_cast<Imp>(r.imp)(self, sel, static_cast<A>(std::forward<Args>(args))...);
    }
};

}  // namespace detail

// send<void(id, id)>(obj, sel, a, b) names the signature; send<bool>(obj, sel, args...) derives it from the
// arguments. A send to nil gives the zero value; an unknown selector raises NSInvalidArgumentException.
template <class SigOrResult, class... Args>
[[gnu::always_inline]] inline auto send(const Object* self, SEL sel, Args&&... args) {
    using Sig = typename detail::SendSignature<SigOrResult, Args...>::type;
    using R = std::invoke_result_t<std::add_pointer_t<Sig>, Args...>;
    if (!self) return detail::zeroValue<R>();
    return detail::Call<Sig>::through(detail::lookup(self->isa(), sel), const_cast<Object*>(self), sel,
                                      std::forward<Args>(args)...);
}
template <class SigOrResult, class... Args>
auto send(const Object* self, std::string_view selector, Args&&... args) {
    return send<SigOrResult>(self, objc::sel(selector), std::forward<Args>(args)...);
}

// The implementation the superclass of `current` gives `sel`, found at call time so later hooks are seen.
template <class SigOrResult, class... Args>
auto sendSuper(Class current, const Object* self, SEL sel, Args&&... args) {
    using Sig = typename detail::SendSignature<SigOrResult, Args...>::type;
    using R = std::invoke_result_t<std::add_pointer_t<Sig>, Args...>;
    if (!self) return detail::zeroValue<R>();
    return detail::Call<Sig>::through(detail::lookup(current->superclass(), sel), const_cast<Object*>(self),
                                      sel, std::forward<Args>(args)...);
}

// The implementation a send of `sel` to an instance of `cls` would run now, or nothing; cached like a send.
inline IMP implementationOf(Class cls, SEL sel);

// ---- hook slots

// What the injection framework reports of each hook request; the simulator prints these.
struct HookEvent {
    std::string_view className;
    std::string_view selector;
    bool classMethod;
    // typesDiffer: the host's method takes or gives other types than the replacement; nothing is installed.
    enum class Outcome { installed, classMissing, selectorMissing, typesDiffer } outcome;
};

class SlotBase {
public:
    explicit operator bool() const {
        return imp_.load(std::memory_order_acquire) || from_.load(std::memory_order_acquire);
    }

protected:
    friend bool hookImplementation(Class, SEL, IMP, Types, SlotBase&);
    friend HookEvent::Outcome installHook(Class, SEL, IMP, Types, SlotBase&);
    detail::Resolved resolve(SEL cmd) const;

    std::atomic<IMP> imp_{nullptr};
    // Set when the hooked method was inherited: the previous implementation is the superclass's,
    // looked up at each call.
    std::atomic<Class> from_{nullptr};
    Types types_ = nullptr;
};

// Holds what a hooked method did before the hook; the replacement calls it to let the host run.
template <class Sig>
class Slot;
template <class R, class... A>
class Slot<R(A...)> : public SlotBase {
public:
    R operator()(id self, SEL cmd, A... args) const {
        detail::Resolved r = resolve(cmd);
        if (!r.imp) return detail::zeroValue<R>();
        return detail::Call<R(A...)>::through(r, self, cmd, args...);
    }
};

// Replaces `sel` of `cls` (or adds an override when only a superclass has it) and keeps the previous
// implementation in `slot`. A missing class or selector, or a method of other types, changes nothing and
// leaves the slot empty. Hooks of one selector chain: the last installed runs first.
bool hookImplementation(Class cls, SEL sel, IMP replacement, Types types, SlotBase& slot);
// The same by name, as the injection framework is asked: `classMethod` hooks the meta-class.
bool hookImplementation(std::string_view className, std::string_view selector, bool classMethod,
                        IMP replacement, Types types, SlotBase& slot);
// Replaces the observer (empty: none). Called on the hooking thread, after the request.
void setHookObserver(std::function<void(const HookEvent&)> observer);

template <class Self, class R, class... A>
bool hookMessage(Class cls, SEL sel, R (*replacement)(Self*, SEL, A...), Slot<R(A...)>& slot) {
    static_assert(std::is_base_of_v<Object, Self>);
    return hookImplementation(cls, sel, reinterpret_cast<IMP>(replacement), Signature<R(A...)>::types(),
                              slot);
}
template <class Self, class R, class... A>
bool hookMessage(std::string_view className, std::string_view selector, R (*replacement)(Self*, SEL, A...),
                 Slot<R(A...)>& slot) {
    static_assert(std::is_base_of_v<Object, Self>);
    return hookImplementation(className, selector, false, reinterpret_cast<IMP>(replacement),
                              Signature<R(A...)>::types(), slot);
}
template <class Self, class R, class... A>
bool hookClassMessage(std::string_view className, std::string_view selector,
                      R (*replacement)(Self*, SEL, A...), Slot<R(A...)>& slot) {
    static_assert(std::is_base_of_v<Object, Self>);
    return hookImplementation(className, selector, true, reinterpret_cast<IMP>(replacement),
                              Signature<R(A...)>::types(), slot);
}

// Typed forms of addMethod/replaceMethod: the encoding comes from the C++ signature. When `types` is given
// it must agree with the signature.
template <class Self, class R, class... A>
bool addMethod(Class cls, SEL sel, R (*imp)(Self*, SEL, A...), std::string_view types = {}) {
    Types derived = Signature<R(A...)>::types();
    if (!types.empty() && internTypes(types) != derived)
        throw SignatureMismatch("addMethod " + std::string(selName(sel)) + ": \"" + std::string(types) +
                                "\" given for a function of \"" + *derived + "\"");
    return addMethod(cls, sel, reinterpret_cast<IMP>(imp), derived);
}
template <class Self, class R, class... A>
IMP replaceMethod(Class cls, SEL sel, R (*imp)(Self*, SEL, A...)) {
    return replaceMethod(cls, sel, reinterpret_cast<IMP>(imp), Signature<R(A...)>::types());
}

// ---- inline lookup

// Every send inlines one probe; a collision or a miss continues out of line, so the send stays small enough
// to inline whole where it is written.
[[gnu::always_inline]] inline detail::Resolved detail::lookup(Class cls, SEL sel) {
    MethodCache* cache = cls->cacheForLookup();
    const CacheEntry& first = cache->entries()[cacheHash(sel) & cache->mask];
    if (first.sel.load(std::memory_order_acquire) == sel) [[likely]]
        return {first.imp, first.types};
    return lookupProbing(cls, sel);
}

inline IMP implementationOf(Class cls, SEL sel) {
    return cls ? detail::lookup(cls, sel).imp : nullptr;
}

// Whether `obj` answers `sel` with a method of exactly the signature `Sig`, so that a send of it can neither
// miss nor mismatch.
template <class Sig>
bool answersWithSignature(const Object* obj, SEL sel) {
    return obj && detail::lookup(obj->isa(), sel).types == Signature<Sig>::types();
}

}  // namespace objc
