#include <gtest/gtest.h>

#include "platform/objc/runtime.h"

namespace objc {
namespace {

TEST(Classes, FoundByNameWithTheirMetaClasses) {
    Class base = defineClass("ClassTestBase", rootClass());
    Class derived = defineClass("ClassTestDerived", base);
    ASSERT_TRUE(base && derived);

    EXPECT_EQ(getClass("ClassTestDerived"), derived);
    EXPECT_EQ(getClass("NoSuchClassAnywhere"), nullptr);
    EXPECT_EQ(defineClass("ClassTestBase", rootClass()), nullptr) << "a taken name is refused";

    EXPECT_EQ(derived->superclass(), base);
    EXPECT_TRUE(getMetaClass(derived)->isMetaClass());
    EXPECT_EQ(getMetaClass(derived)->superclass(), getMetaClass(base));
    // The root's meta-class inherits from the root, so class objects answer the root's instance methods.
    EXPECT_EQ(getMetaClass(rootClass())->superclass(), rootClass());
    EXPECT_EQ(getMetaClass(derived)->isa(), getMetaClass(rootClass()));
}

TEST(Classes, InstancesKnowTheirKind) {
    Class base = defineClass("KindBase", rootClass());
    Class derived = defineClass("KindDerived", base);
    Class other = defineClass("KindOther", rootClass());
    Ref<> obj = derived->createInstance();

    EXPECT_EQ(className(obj), "KindDerived");
    EXPECT_EQ(className(nullptr), "nil");
    struct Case {
        Class cls;
        bool kind, member;
    };
    for (auto [cls, kind, member] :
         {Case{derived, true, true}, Case{base, true, false}, Case{rootClass(), true, false},
          Case{other, false, false}, Case{nullptr, false, false}}) {
        EXPECT_EQ(isKindOfClass(obj, cls), kind);
        EXPECT_EQ(isMemberOfClass(obj, cls), member);
        EXPECT_EQ(send<bool>(obj, "isKindOfClass:", cls), kind);
    }
    EXPECT_EQ(send<Class>(obj, "class"), derived);
    EXPECT_EQ(send<Class>(derived, "class"), derived) << "a class answers class with itself";
}

TEST(Classes, PropertiesAreRecorded) {
    Class cls = defineClass("PropertyHolder", rootClass());
    ASSERT_TRUE(
        addProperty(cls, "zn_swipeGesture", {{"T", "@\"UIPanGestureRecognizer\""}, {"&", ""}, {"N", ""}}));
    EXPECT_FALSE(addProperty(cls, "zn_swipeGesture", {})) << "one property per name";
    EXPECT_FALSE(addProperty(nullptr, "x", {}));

    const Property* p = getProperty(defineClass("PropertyHolderChild", cls), "zn_swipeGesture");
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->attributes.size(), 3u);
    EXPECT_EQ(p->attributes[0].second, "@\"UIPanGestureRecognizer\"");
    EXPECT_EQ(getProperty(cls, "missing"), nullptr);
}

}  // namespace
}  // namespace objc
