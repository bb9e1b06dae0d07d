// The root class and the few methods every object answers.
#include "platform/objc/message.h"

namespace objc {
namespace {

Class classOfSelf(Object* self, SEL) {
    return self->isa()->isMetaClass() ? static_cast<Class>(self) : self->isa();
}
Ref<> self(Object* self, SEL) {
    return Ref<>(self);
}
bool isKindOf(Object* self, SEL, Class cls) {
    return isKindOfClass(self, cls);
}
bool isMemberOf(Object* self, SEL, Class cls) {
    return isMemberOfClass(self, cls);
}
bool respondsTo(Object* self, SEL, SEL query) {
    return respondsToSelector(self, query);
}
bool isEqual(Object* self, SEL, Object* other) {
    return self == other;
}
unsigned long hash(Object* self, SEL) {
    return reinterpret_cast<std::uintptr_t>(self);
}

Class defineRoot() {
    Class root = defineClass("NSObject", nullptr, []() -> Object* { return new Object; });
    Class meta = getMetaClass(root);
    for (Class c : {root, meta}) {
        addMethod(c, sel("class"), classOfSelf);
        addMethod(c, sel("self"), self);
        addMethod(c, sel("isKindOfClass:"), isKindOf);
        addMethod(c, sel("isMemberOfClass:"), isMemberOf);
        addMethod(c, sel("respondsToSelector:"), respondsTo);
        addMethod(c, sel("isEqual:"), isEqual);
        addMethod(c, sel("hash"), hash);
    }
    addMethod(root, sel("init"), self);
    return root;
}

}  // namespace

Class rootClass() {
    static const Class root = defineRoot();
    return root;
}

}  // namespace objc

namespace objc {
namespace {
// Registered at load, so that looking the root up by name works before anyone has touched it.
[[maybe_unused]] const Class registeredRoot = rootClass();
}  // namespace
}  // namespace objc
