#pragma once
// A reference that does not keep its object alive and reads as nil once the object is gone.
#include <utility>

#include "platform/objc/ref.h"

namespace objc {
namespace detail {

// Shared by an object and its weak references; outlives the object while any weak reference remains.
struct WeakCell;
WeakCell* weakCellOf(const Object* obj);  // the object's cell, made on first use, with one more holder
void retainWeakCell(WeakCell* cell);
void releaseWeakCell(WeakCell* cell);
Object* retainedTarget(WeakCell* cell);  // the target with a count added, or nullptr once it is gone

}  // namespace detail

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* obj) : cell_(obj ? detail::weakCellOf(obj) : nullptr) {}
    WeakRef(const WeakRef& o) : cell_(o.cell_) {
        if (cell_) detail::retainWeakCell(cell_);
    }
    WeakRef(WeakRef&& o) noexcept : cell_(std::exchange(o.cell_, nullptr)) {}
    WeakRef& operator=(WeakRef o) noexcept {
        std::swap(cell_, o.cell_);
        return *this;
    }
    ~WeakRef() {
        if (cell_) detail::releaseWeakCell(cell_);
    }

    Ref<T> lock() const {
        return Ref<T>::adopt(static_cast<T*>(cell_ ? detail::retainedTarget(cell_) : nullptr));
    }

private:
    detail::WeakCell* cell_ = nullptr;
};

}  // namespace objc
