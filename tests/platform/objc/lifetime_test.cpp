#include <gtest/gtest.h>

#include <vector>

#include "platform/objc/runtime.h"

namespace objc {
namespace {

// Counts its own destruction so tests can see exactly when an object goes.
struct Tracked : Object {
    explicit Tracked(int* counter) : deaths(counter) {}
    ~Tracked() override { ++*deaths; }
    int* deaths;
};

Class trackedClass() {
    static Class cls = defineClass("Tracked", rootClass());
    return cls;
}

TEST(Lifetime, StrongReferencesCountAndReleaseOnce) {
    int deaths = 0;
    {
        Ref<Tracked> a = make<Tracked>(trackedClass(), &deaths);
        EXPECT_EQ(a->retainCount(), 1u);
        Ref<Tracked> b = a;
        Ref<> c = std::move(b);
        EXPECT_EQ(a->retainCount(), 2u);
        EXPECT_FALSE(b);
        a = nullptr;
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Lifetime, AssociatedObjectsAreRetainedAndReleasedWithTheirOwner) {
    static const char key = 0, otherKey = 0;
    int deaths = 0;
    Ref<> owner = rootClass()->createInstance();
    {
        Ref<Tracked> value = make<Tracked>(trackedClass(), &deaths);
        setAssociatedObject(owner, &key, value);
    }
    EXPECT_EQ(deaths, 0) << "the owner keeps its value alive";
    EXPECT_EQ(className(getAssociatedObject(owner, &key)), "Tracked");
    EXPECT_EQ(getAssociatedObject(owner, &otherKey), nullptr);

    Ref<Tracked> replacement = make<Tracked>(trackedClass(), &deaths);
    setAssociatedObject(owner, &key, replacement);
    EXPECT_EQ(deaths, 1) << "replacing releases the old value";
    setAssociatedObject(owner, &otherKey, make<Tracked>(trackedClass(), &deaths));
    replacement = nullptr;
    owner = nullptr;
    EXPECT_EQ(deaths, 3) << "both values go with their owner";
}

TEST(Lifetime, SettingNilRemovesTheValue) {
    static const char key = 0;
    int deaths = 0;
    Ref<> owner = rootClass()->createInstance();
    setAssociatedObject(owner, &key, make<Tracked>(trackedClass(), &deaths));
    setAssociatedObject(owner, &key, nullptr);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(getAssociatedObject(owner, &key), nullptr);
}

// The first value an owner holds is kept apart from the rest: removing and adding again, wherever a value
// sits, leaves every other key with its own value.
TEST(Lifetime, EachKeyKeepsItsValueAsOthersComeAndGo) {
    static const char keys[4] = {};
    int deaths = 0;
    Ref<> owner = rootClass()->createInstance();
    std::vector<Object*> held(4);
    for (int i = 0; i < 4; ++i) {
        Ref<Tracked> value = make<Tracked>(trackedClass(), &deaths);
        held[i] = value.get();
        setAssociatedObject(owner, &keys[i], value);
    }
    auto expectHeld = [&](const char* when) {
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(getAssociatedObject(owner, &keys[i]).get(), held[i]) << when << i;
    };
    expectHeld("all set ");
    setAssociatedObject(owner, &keys[0], nullptr);  // the first value
    setAssociatedObject(owner, &keys[2], nullptr);  // one of the rest
    held[0] = held[2] = nullptr;
    EXPECT_EQ(deaths, 2);
    expectHeld("two removed ");
    Ref<Tracked> again = make<Tracked>(trackedClass(), &deaths);
    held[2] = again.get();
    setAssociatedObject(owner, &keys[2], again);
    expectHeld("one set again ");
    again = nullptr;
    removeAssociatedObjects(owner);
    EXPECT_EQ(deaths, 5) << "every value is released";
    held.assign(4, nullptr);
    expectHeld("all removed ");
}

TEST(Lifetime, WeakReferencesReadNilOnceTheObjectIsGone) {
    int deaths = 0;
    Ref<Tracked> obj = make<Tracked>(trackedClass(), &deaths);
    WeakRef<Tracked> weak(obj.get());
    WeakRef<Tracked> copy = weak;
    EXPECT_EQ(weak.lock(), obj);
    EXPECT_EQ(obj->retainCount(), 1u) << "a weak reference adds no count";
    obj = nullptr;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(weak.lock(), nullptr);
    EXPECT_EQ(copy.lock(), nullptr);
    EXPECT_EQ(WeakRef<Tracked>().lock(), nullptr);
}

}  // namespace
}  // namespace objc
