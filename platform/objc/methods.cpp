#include <algorithm>
#include <memory>
#include <new>
#include <unordered_set>

#include "platform/objc/message.h"
#include "platform/objc/runtime_state.h"

namespace objc {

Types internTypes(std::string_view text) {
    static auto* mutex = new std::mutex;
    static auto* interned = new std::unordered_set<std::string>;
    std::lock_guard hold(*mutex);
    return &*interned->emplace(text).first;
}

namespace detail {
namespace {

MethodCache* allocateCache(std::uint32_t capacity) {
    void* raw = ::operator new(sizeof(MethodCache) + capacity * sizeof(CacheEntry));
    auto* cache = new (raw) MethodCache{capacity - 1, 0};
    for (std::uint32_t i = 0; i < capacity; ++i)
        new (&cache->entries()[i]) CacheEntry{{nullptr}, nullptr, nullptr};
    return cache;
}

// Replaced caches may still be read by a send in flight; they are kept rather than freed.
void retire(MethodCache* cache) {
    static auto* graveyard = new std::vector<MethodCache*>;
    graveyard->push_back(cache);
}

void insert(MethodCache* cache, SEL sel, Resolved r) {
    CacheEntry* entries = cache->entries();
    std::size_t i = cacheHash(sel) & cache->mask;
    while (SEL present = entries[i].sel.load(std::memory_order_relaxed)) {
        if (present == sel) return;
        i = (i + 1) & cache->mask;
    }
    entries[i].imp = r.imp;
    entries[i].types = r.types;
    entries[i].sel.store(sel, std::memory_order_release);
    ++cache->occupied;
}

Method* ownMethod(Class cls, SEL sel) {
    for (Method* m : RuntimeAccess::methods(cls))
        if (m->sel == sel) return m;
    return nullptr;
}

Method* findMethodLocked(Class cls, SEL sel) {
    for (Class c = cls; c; c = c->superclass())
        if (Method* m = ownMethod(c, sel)) return m;
    return nullptr;
}

Method* newMethod(Class cls, SEL sel, IMP imp, Types types) {
    auto* m = new Method{sel, types, {imp}};
    RuntimeAccess::methods(cls).push_back(m);
    return m;
}

}  // namespace

MethodCache* emptyCache() {
    static MethodCache* empty = allocateCache(1);
    return empty;
}

void flushCaches(Class cls) {
    runtimeState().generation.fetch_add(1, std::memory_order_release);
    for (Class c : runtimeState().classes) {
        if (cls && !c->isSubclassOf(cls)) continue;
        auto& slot = RuntimeAccess::cache(c);
        MethodCache* old = slot.load(std::memory_order_relaxed);
        if (old == emptyCache()) continue;
        slot.store(emptyCache(), std::memory_order_release);
        retire(old);
    }
}

Resolved lookupProbing(Class cls, SEL sel) {
    MethodCache* cache = cls->cacheForLookup();
    CacheEntry* entries = cache->entries();
    for (std::size_t i = cacheHash(sel) & cache->mask;; i = (i + 1) & cache->mask) {
        SEL found = entries[i].sel.load(std::memory_order_acquire);
        if (found == sel) return {entries[i].imp, entries[i].types};
        if (!found) return lookupSlow(cls, sel);
    }
}

Resolved lookupSlow(Class cls, SEL sel) {
    auto& st = runtimeState();
    std::shared_lock read(st.lock);
    Method* m = findMethodLocked(cls, sel);
    Resolved r{m ? m->imp.load(std::memory_order_acquire) : nullptr, m ? m->types : nullptr};

    std::lock_guard fill(st.cacheFill);
    auto& slot = RuntimeAccess::cache(cls);
    MethodCache* cache = slot.load(std::memory_order_relaxed);
    // Keep at least a quarter free so that every probe ends at an empty entry.
    if ((cache->occupied + 1) * 4 > (cache->mask + 1) * 3) {
        MethodCache* grown = allocateCache(std::max<std::uint32_t>(8, (cache->mask + 1) * 2));
        for (std::uint32_t i = 0; i <= cache->mask; ++i) {
            CacheEntry& e = cache->entries()[i];
            if (SEL s = e.sel.load(std::memory_order_relaxed)) insert(grown, s, {e.imp, e.types});
        }
        slot.store(grown, std::memory_order_release);
        if (cache != emptyCache()) retire(cache);
        cache = grown;
    }
    insert(cache, sel, r);
    return r;
}

[[noreturn]] void unrecognizedSelector(const Object* self, SEL sel) {
    bool isClass = self->isa()->isMetaClass();
    raise("NSInvalidArgumentException", std::string(isClass ? "+[" : "-[") + std::string(className(self)) +
                                            " " + std::string(selName(sel)) +
                                            "]: unrecognized selector sent to " +
                                            (isClass ? "class" : "instance"));
}

[[noreturn]] void refuseSend(const Object* self, SEL sel, Resolved method, Types send) {
    if (!method.imp) unrecognizedSelector(self, sel);
    throw SignatureMismatch(std::string(className(self)) + " " + std::string(selName(sel)) +
                            " has encoding \"" + *method.types + "\" but was sent as \"" + *send + "\"");
}

}  // namespace detail

Method* getInstanceMethod(Class cls, SEL sel) {
    if (!cls) return nullptr;
    auto& st = runtimeState();
    std::shared_lock read(st.lock);
    return detail::findMethodLocked(cls, sel);
}

std::vector<Method*> copyMethodList(Class cls) {
    if (!cls) return {};
    auto& st = runtimeState();
    std::shared_lock read(st.lock);
    return RuntimeAccess::methods(cls);
}

bool instancesRespondToSelector(Class cls, SEL sel) {
    return cls && detail::lookup(cls, sel).imp != nullptr;
}

bool addMethod(Class cls, SEL sel, IMP imp, Types types) {
    if (!cls || !sel || !imp) return false;
    auto& st = runtimeState();
    std::unique_lock write(st.lock);
    if (detail::ownMethod(cls, sel)) return false;
    detail::newMethod(cls, sel, imp, types);
    detail::flushCaches(cls);
    return true;
}

IMP replaceMethod(Class cls, SEL sel, IMP imp, Types types) {
    if (!cls || !sel || !imp) return nullptr;
    auto& st = runtimeState();
    std::unique_lock write(st.lock);
    IMP previous = nullptr;
    if (Method* m = detail::ownMethod(cls, sel)) {
        if (m->types != types)
            throw SignatureMismatch("replaceMethod " + std::string(selName(sel)) + ": \"" + *types +
                                    "\" for a method of \"" + *m->types + "\"");
        previous = m->imp.exchange(imp, std::memory_order_acq_rel);
    } else {
        detail::newMethod(cls, sel, imp, types);
    }
    detail::flushCaches(cls);
    return previous;
}

void exchangeImplementations(Method* a, Method* b) {
    if (!a || !b || a == b) return;
    if (a->types != b->types)
        throw SignatureMismatch("exchangeImplementations: \"" + *a->types + "\" with \"" + *b->types + "\"");
    auto& st = runtimeState();
    std::unique_lock write(st.lock);
    IMP first = a->imp.load(std::memory_order_relaxed);
    a->imp.store(b->imp.load(std::memory_order_relaxed), std::memory_order_release);
    b->imp.store(first, std::memory_order_release);
    detail::flushCaches(nullptr);  // the methods' owners are not recorded; any class may cache them
}

HookEvent::Outcome installHook(Class cls, SEL sel, IMP replacement, Types types, SlotBase& slot) {
    auto& st = runtimeState();
    std::unique_lock write(st.lock);
    Method* existing = detail::findMethodLocked(cls, sel);
    if (!existing) return HookEvent::Outcome::selectorMissing;
    // On the phone nothing checks: a replacement of other types would be called through a wrong cast.
    if (existing->types != types) return HookEvent::Outcome::typesDiffer;
    // The slot is filled before the replacement becomes visible, so it never runs with an empty slot.
    slot.types_ = types;
    if (detail::ownMethod(cls, sel) == existing) {
        slot.imp_.store(existing->imp.load(std::memory_order_relaxed), std::memory_order_release);
        existing->imp.store(replacement, std::memory_order_release);
    } else {
        slot.from_.store(cls->superclass(), std::memory_order_release);
        detail::newMethod(cls, sel, replacement, types);
    }
    detail::flushCaches(cls);
    return HookEvent::Outcome::installed;
}

namespace {
std::mutex& hookObserverLock() {
    static auto* m = new std::mutex;
    return *m;
}
std::function<void(const HookEvent&)>& hookObserver() {
    static auto* observer = new std::function<void(const HookEvent&)>;
    return *observer;
}
void report(std::string_view className, SEL sel, bool classMethod, HookEvent::Outcome outcome) {
    std::lock_guard hold(hookObserverLock());
    if (auto& observer = hookObserver()) observer(HookEvent{className, selName(sel), classMethod, outcome});
}
}  // namespace

void setHookObserver(std::function<void(const HookEvent&)> observer) {
    std::lock_guard hold(hookObserverLock());
    hookObserver() = std::move(observer);
}

bool hookImplementation(Class cls, SEL sel, IMP replacement, Types types, SlotBase& slot) {
    if (!cls || !sel || !replacement) return false;
    HookEvent::Outcome outcome = installHook(cls, sel, replacement, types, slot);
    report(cls->name(), sel, cls->isMetaClass(), outcome);
    return outcome == HookEvent::Outcome::installed;
}

bool hookImplementation(std::string_view className, std::string_view selector, bool classMethod,
                        IMP replacement, Types types, SlotBase& slot) {
    Class cls = getClass(className);
    if (!cls) {
        report(className, sel(selector), classMethod, HookEvent::Outcome::classMissing);
        return false;
    }
    return hookImplementation(classMethod ? getMetaClass(cls) : cls, sel(selector), replacement, types, slot);
}

detail::Resolved SlotBase::resolve(SEL cmd) const {
    if (Class from = from_.load(std::memory_order_acquire)) return detail::lookup(from, cmd);
    return {imp_.load(std::memory_order_acquire), types_};
}

}  // namespace objc
