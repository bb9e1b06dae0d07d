#include <algorithm>

#include "platform/objc/exception.h"
#include "platform/objc/message.h"
#include "platform/objc/runtime_state.h"

namespace objc {

RuntimeState& runtimeState() {
    static auto* state = new RuntimeState;  // classes live for the process
    return *state;
}

Class_::Class_(std::string name, Class superclass, bool isMeta, Allocator allocate)
    : cache_(detail::emptyCache()),
      name_(std::move(name)),
      superclass_(superclass),
      isMeta_(isMeta),
      allocate_(allocate) {
    retain();  // never released: classes are immortal
}

Class_::~Class_() = default;

bool Class_::isSubclassOf(Class other) const {
    for (const Class_* c = this; c; c = c->superclass_)
        if (c == other) return true;
    return false;
}

Ref<> Class_::createInstance() {
    for (Class c = this; c; c = c->superclass_) {
        if (c->allocate_) {
            Object* obj = c->allocate_();
            obj->setIsa(this);
            return Ref<>::adopt(obj);
        }
    }
    raise("NSInvalidArgumentException", "class " + name_ + " cannot make instances");
}

namespace {
Class defineLocked(RuntimeState& st, std::string_view name, Class superclass, Allocator allocate) {
    if (st.classesByName.contains(std::string(name))) return nullptr;
    Class root = superclass;
    while (root && root->superclass()) root = root->superclass();
    // A root class's meta-class inherits from the root class itself, and every meta-class is an
    // instance of the root's meta-class.
    auto* cls = new Class_(std::string(name), superclass, false, allocate);
    auto* meta = new Class_(std::string(name), superclass ? superclass->isa() : cls, true, nullptr);
    cls->setIsa(meta);
    meta->setIsa(root ? root->isa() : meta);
    st.classesByName.emplace(std::string(name), cls);
    st.classes.push_back(meta);
    st.classes.push_back(cls);
    return cls;
}
}  // namespace

Class defineClass(std::string_view name, Class superclass, Allocator allocate) {
    auto& st = runtimeState();
    std::unique_lock write(st.lock);
    return defineLocked(st, name, superclass, allocate);
}

Class getClass(std::string_view name) {
    auto& st = runtimeState();
    std::shared_lock read(st.lock);
    auto it = st.classesByName.find(std::string(name));
    return it == st.classesByName.end() ? nullptr : it->second;
}

std::string_view className(const Object* obj) {
    return obj ? std::string_view(obj->isa()->name()) : "nil";
}

bool isKindOfClass(const Object* obj, Class cls) {
    return obj && cls && obj->isa()->isSubclassOf(cls);
}
bool isMemberOfClass(const Object* obj, Class cls) {
    return obj && obj->isa() == cls;
}

bool addIvar(Class cls, std::string_view name, Types types, std::ptrdiff_t offset) {
    if (!cls || getInstanceVariable(cls, name)) return false;
    auto& st = runtimeState();
    std::unique_lock write(st.lock);
    RuntimeAccess::ivars(cls).push_back(Ivar{std::string(name), types, offset});
    st.generation.fetch_add(1, std::memory_order_release);
    return true;
}

std::uint64_t methodTableGeneration() { return runtimeState().generation.load(std::memory_order_acquire); }

const Ivar* getInstanceVariable(Class cls, std::string_view name) {
    auto& st = runtimeState();
    std::shared_lock read(st.lock);
    for (Class c = cls; c; c = c->superclass())
        for (const Ivar& iv : RuntimeAccess::ivars(c))
            if (iv.name == name) return &iv;
    return nullptr;
}

bool addProperty(Class cls, std::string_view name,
                 std::vector<std::pair<std::string, std::string>> attributes) {
    if (!cls) return false;
    auto& st = runtimeState();
    std::unique_lock write(st.lock);
    auto& props = RuntimeAccess::properties(cls);
    if (std::any_of(props.begin(), props.end(), [&](const Property& p) { return p.name == name; }))
        return false;
    props.push_back(Property{std::string(name), std::move(attributes)});
    return true;
}

const Property* getProperty(Class cls, std::string_view name) {
    auto& st = runtimeState();
    std::shared_lock read(st.lock);
    for (Class c = cls; c; c = c->superclass())
        for (const Property& p : RuntimeAccess::properties(c))
            if (p.name == name) return &p;
    return nullptr;
}

}  // namespace objc
