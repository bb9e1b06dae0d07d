#pragma once
// The root of every runtime object: its class pointer and an intrusive reference count.
#include <atomic>
#include <cstdint>

namespace objc {

class Class_;
using Class = Class_*;
class Object;
using id = Object*;

namespace detail {
struct WeakCell;
struct Associations;
Object* retainedTarget(WeakCell* cell);
}  // namespace detail

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Class isa() const { return isa_.load(std::memory_order_relaxed); }
    // Changing the class of a live object is what the runtime does at allocation and nothing else does.
    void setIsa(Class cls) { isa_.store(cls, std::memory_order_relaxed); }

    void retain() const { refs_.fetch_add(1, std::memory_order_relaxed); }
    void release() const {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) destroy();
    }
    std::uint32_t retainCount() const { return refs_.load(std::memory_order_relaxed); }

private:
    friend struct detail::WeakCell;
    friend struct detail::Associations;
    friend Object* detail::retainedTarget(detail::WeakCell*);

    void destroy() const;
    // Increments the count unless it already reached zero; weak loads race with the last release.
    bool tryRetain() const;

    std::atomic<Class> isa_{nullptr};
    mutable std::atomic<std::uint32_t> refs_{1};
    mutable std::atomic<detail::WeakCell*> weak_{nullptr};
    mutable std::atomic<detail::Associations*> associations_{nullptr};
};

}  // namespace objc
