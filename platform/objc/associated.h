#pragma once
// Values attached to an object under a key: retained, and released when their owner goes.
#include "platform/objc/ref.h"

namespace objc {

// nil removes the value under `key`.
void setAssociatedObject(const Object* owner, const void* key, Object* value);
Ref<> getAssociatedObject(const Object* owner, const void* key);
void removeAssociatedObjects(const Object* owner);

}  // namespace objc
