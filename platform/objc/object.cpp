#include <mutex>
#include <utility>
#include <vector>

#include "platform/objc/associated.h"
#include "platform/objc/weak.h"

namespace objc {
namespace detail {

struct WeakCell {
    Object* target;  // guarded by weakLock()
    std::atomic<std::uint32_t> holders;

    static WeakCell* of(const Object* obj);
};

struct Associations {
    using Value = std::pair<const void*, Ref<>>;

    std::mutex lock;
    // Most owners hold one value (a cell its formatter): it stays here, with no list to allocate.
    Value first;  // empty while its object is nil
    std::vector<Value> more;

    static Associations* of(const Object* owner, bool create);
    Value* find(const void* key) {
        if (first.second && first.first == key) return &first;
        for (Value& v : more)
            if (v.first == key) return &v;
        return nullptr;
    }
};

namespace {
// One lock for all weak cells: it orders a weak load against the target's last release.
std::mutex& weakLock() {
    static auto* m = new std::mutex;
    return *m;
}

}  // namespace

Associations* Associations::of(const Object* owner, bool create) {
    auto& slot = owner->associations_;
    Associations* a = slot.load(std::memory_order_acquire);
    if (a || !create) return a;
    auto* fresh = new Associations;
    if (slot.compare_exchange_strong(a, fresh, std::memory_order_acq_rel)) return fresh;
    delete fresh;
    return a;
}

WeakCell* WeakCell::of(const Object* obj) {
    std::lock_guard hold(weakLock());
    WeakCell* cell = obj->weak_.load(std::memory_order_relaxed);
    if (!cell) {
        cell = new WeakCell{const_cast<Object*>(obj), {1}};  // the object's own hold
        obj->weak_.store(cell, std::memory_order_relaxed);
    }
    cell->holders.fetch_add(1, std::memory_order_relaxed);
    return cell;
}

WeakCell* weakCellOf(const Object* obj) {
    return WeakCell::of(obj);
}

void retainWeakCell(WeakCell* cell) {
    cell->holders.fetch_add(1, std::memory_order_relaxed);
}

void releaseWeakCell(WeakCell* cell) {
    if (cell->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete cell;
}

Object* retainedTarget(WeakCell* cell) {
    std::lock_guard hold(weakLock());
    return cell->target && cell->target->tryRetain() ? cell->target : nullptr;
}

}  // namespace detail

Object::~Object() = default;

bool Object::tryRetain() const {
    std::uint32_t n = refs_.load(std::memory_order_relaxed);
    while (n != 0)
        if (refs_.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel)) return true;
    return false;
}

void Object::destroy() const {
    if (detail::WeakCell* cell = weak_.load(std::memory_order_acquire)) {
        {
            std::lock_guard hold(detail::weakLock());
            cell->target = nullptr;
        }
        detail::releaseWeakCell(cell);
    }
    if (detail::Associations* a = associations_.load(std::memory_order_acquire)) {
        delete a;  // releases the values after this object's own state is gone
    }
    delete this;
}

void setAssociatedObject(const Object* owner, const void* key, Object* value) {
    if (!owner) return;
    detail::Associations* a = detail::Associations::of(owner, value != nullptr);
    if (!a) return;
    Ref<> previous;  // released outside the lock: its dealloc may touch associations too
    std::lock_guard hold(a->lock);
    if (detail::Associations::Value* found = a->find(key)) {
        previous = std::move(found->second);
        if (value)
            found->second = Ref<>(value);
        else if (found != &a->first)
            a->more.erase(a->more.begin() + (found - a->more.data()));
        return;
    }
    if (!value) return;
    if (!a->first.second)
        a->first = {key, Ref<>(value)};
    else
        a->more.emplace_back(key, Ref<>(value));
}

Ref<> getAssociatedObject(const Object* owner, const void* key) {
    detail::Associations* a = owner ? detail::Associations::of(owner, false) : nullptr;
    if (!a) return nullptr;
    std::lock_guard hold(a->lock);
    detail::Associations::Value* found = a->find(key);
    return found ? found->second : nullptr;
}

void removeAssociatedObjects(const Object* owner) {
    detail::Associations* a = owner ? detail::Associations::of(owner, false) : nullptr;
    if (!a) return;
    detail::Associations::Value droppedFirst;
    std::vector<detail::Associations::Value> dropped;
    {
        std::lock_guard hold(a->lock);
        std::swap(droppedFirst, a->first);
        dropped.swap(a->more);
    }
}

}  // namespace objc
