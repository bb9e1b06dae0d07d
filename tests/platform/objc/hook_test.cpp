#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/objc/runtime.h"

namespace objc {
namespace {

// Every implementation appends its name to the receiver's trace, so a test reads the call order.
struct Traced : Object {
    std::string trace;
};
void host(Traced* self, SEL, long n) {
    self->trace += "host" + std::to_string(n) + ";";
}

Slot<void(long)> firstSlot, secondSlot;
void first(Traced* self, SEL cmd, long n) {
    self->trace += "first;";
    firstSlot(self, cmd, n);
}
void second(Traced* self, SEL cmd, long n) {
    self->trace += "second;";
    secondSlot(self, cmd, n);
}

TEST(Hooks, TwoHooksOnOneSelectorChainLastInstalledFirst) {
    Class cls = ClassBuilder<Traced>("ChainHost", rootClass()).method("AsyncOnAddMsg:", host).get();
    Ref<Traced> obj = make<Traced>(cls);
    send<void(long)>(obj, "AsyncOnAddMsg:", 0L);  // cached before the hooks: they must still be seen

    ASSERT_TRUE(hookMessage("ChainHost", "AsyncOnAddMsg:", first, firstSlot));
    ASSERT_TRUE(hookMessage("ChainHost", "AsyncOnAddMsg:", second, secondSlot));
    obj->trace.clear();
    send<void(long)>(obj, "AsyncOnAddMsg:", 7L);
    EXPECT_EQ(obj->trace, "second;first;host7;");
}

TEST(Hooks, MissingClassOrSelectorLeavesTheSlotEmpty) {
    defineClass("HookTargetWithoutMethod", rootClass());
    Slot<void(long)> slot;
    EXPECT_FALSE(hookMessage("NoSuchHostClass", "AsyncOnAddMsg:", first, slot));
    EXPECT_FALSE(slot);
    EXPECT_FALSE(hookMessage("HookTargetWithoutMethod", "AsyncOnAddMsg:", first, slot));
    EXPECT_FALSE(slot);
    EXPECT_FALSE(instancesRespondToSelector(getClass("HookTargetWithoutMethod"), sel("AsyncOnAddMsg:")));
    Slot<void()> classSlot;
    EXPECT_FALSE(hookClassMessage(
        "NoSuchHostClass", "load", +[](Object*, SEL) {}, classSlot));
    EXPECT_FALSE(classSlot);
}

TEST(Hooks, AReplacementOfOtherTypesIsReportedAndNothingIsInstalled) {
    Class cls = ClassBuilder<Traced>("MismatchHost", rootClass())
                    .method(
                        "count", +[](Object*, SEL) -> long { return 1; })
                    .get();
    std::vector<HookEvent::Outcome> outcomes;
    setHookObserver([&](const HookEvent& e) { outcomes.push_back(e.outcome); });
    Slot<int()> slot;
    EXPECT_FALSE(hookMessage(
        "MismatchHost", "count", +[](Object*, SEL) -> int { return 2; }, slot));
    setHookObserver(nullptr);

    EXPECT_EQ(outcomes, std::vector{HookEvent::Outcome::typesDiffer});
    EXPECT_FALSE(slot);
    EXPECT_EQ(send<long()>(make<Traced>(cls), "count"), 1) << "the host's own method stays";
    // A send of the wrong signature is still our mistake, and fails loudly.
    EXPECT_THROW(send<int()>(make<Traced>(cls), "count"), SignatureMismatch);
}

TEST(Hooks, AddMethodRefusesOwnSelectorsAndOverridesInheritedOnes) {
    Class base = ClassBuilder<Traced>("AddBase", rootClass()).method("ping:", host).get();
    Class child = defineClass("AddChild", base);
    auto mine = +[](Traced* self, SEL, long) { self->trace += "mine;"; };

    EXPECT_FALSE(addMethod(base, sel("ping:"), mine)) << "the class itself implements it";
    EXPECT_FALSE(addMethod(nullptr, sel("ping:"), mine));
    EXPECT_TRUE(addMethod(child, sel("ping:"), mine, "v@:q")) << "only the superclass implements it";
    EXPECT_THROW(addMethod(child, sel("pong:"), mine, "v@:@"), SignatureMismatch);

    Ref<Traced> b = make<Traced>(base), c = make<Traced>(child);
    send<void(long)>(b, "ping:", 1L);
    send<void(long)>(c, "ping:", 1L);
    EXPECT_EQ(b->trace, "host1;");
    EXPECT_EQ(c->trace, "mine;");
}

Class hookSubclass;
Slot<void(long)> baseHookSlot;
void baseHook(Traced* self, SEL cmd, long n) {
    self->trace += "baseHook;";
    baseHookSlot(self, cmd, n);
}
void subclassOverride(Traced* self, SEL cmd, long n) {
    self->trace += "override;";
    sendSuper<void(long)>(hookSubclass, self, cmd, n);
}

TEST(Hooks, AHookOnABaseClassIsSeenBySubclassesAndTheirSuperSends) {
    Class base = ClassBuilder<Traced>("SuperBase", rootClass()).method("layout:", host).get();
    Class plain = defineClass("SuperPlain", base);
    hookSubclass = ClassBuilder<Traced>("SuperOverriding", base).method("layout:", subclassOverride).get();
    Ref<Traced> p = make<Traced>(plain), o = make<Traced>(hookSubclass);
    send<void(long)>(p, "layout:", 0L);  // warm every cache first
    send<void(long)>(o, "layout:", 0L);

    ASSERT_TRUE(hookMessage(base, sel("layout:"), baseHook, baseHookSlot));
    p->trace.clear();
    o->trace.clear();
    send<void(long)>(p, "layout:", 1L);
    send<void(long)>(o, "layout:", 2L);
    EXPECT_EQ(p->trace, "baseHook;host1;");
    EXPECT_EQ(o->trace, "override;baseHook;host2;");
}

Slot<void(long)> inheritedSlot, laterBaseSlot;
void subclassHook(Traced* self, SEL cmd, long n) {
    self->trace += "subHook;";
    inheritedSlot(self, cmd, n);
}
void laterBaseHook(Traced* self, SEL cmd, long n) {
    self->trace += "laterBase;";
    laterBaseSlot(self, cmd, n);
}

TEST(Hooks, HookingAnInheritedMethodCallsTheSuperclassAtCallTime) {
    Class base = ClassBuilder<Traced>("InheritBase", rootClass()).method("tap:", host).get();
    Class child = defineClass("InheritChild", base);
    ASSERT_TRUE(hookMessage(child, sel("tap:"), subclassHook, inheritedSlot));
    ASSERT_TRUE(inheritedSlot);
    ASSERT_TRUE(hookMessage(base, sel("tap:"), laterBaseHook, laterBaseSlot));

    Ref<Traced> c = make<Traced>(child), b = make<Traced>(base);
    send<void(long)>(c, "tap:", 3L);
    send<void(long)>(b, "tap:", 4L);
    EXPECT_EQ(c->trace, "subHook;laterBase;host3;");
    EXPECT_EQ(b->trace, "laterBase;host4;") << "the base class is untouched by the subclass hook";
}

TEST(Hooks, ClassMethodsAreHookedOnTheMetaClass) {
    static Slot<bool()> slot;
    ClassBuilder<Object>("SettingUtilLike", rootClass())
        .classMethod(
            "isOverSeaUser", +[](Object*, SEL) { return true; });
    ASSERT_TRUE(hookClassMessage(
        "SettingUtilLike", "isOverSeaUser", +[](Object* self, SEL cmd) { return !slot(self, cmd); }, slot));
    EXPECT_FALSE(send<bool()>(getClass("SettingUtilLike"), "isOverSeaUser"));
}

}  // namespace
}  // namespace objc

namespace objc {
namespace {

TEST(Hooks, EveryRequestIsReportedAsTheInjectionFrameworkWould) {
    ClassBuilder<Traced>("ReportedHost", rootClass()).method("tap:", host);
    std::vector<std::string> events;
    setHookObserver([&](const HookEvent& e) {
        const char* outcome = e.outcome == HookEvent::Outcome::installed      ? "installed"
                              : e.outcome == HookEvent::Outcome::classMissing ? "class missing"
                                                                              : "selector missing";
        events.push_back(std::string(e.className) + (e.classMethod ? " +" : " -") + std::string(e.selector) +
                         ": " + outcome);
    });
    Slot<void(long)> a, b, c;
    hookMessage("ReportedHost", "tap:", first, a);
    hookMessage("ReportedHost", "swipe:", first, b);
    hookClassMessage("GoneHost", "tap:", first, c);
    setHookObserver(nullptr);
    hookMessage("ReportedHost", "tap:", second, c);  // no observer: nothing recorded

    EXPECT_EQ(events, (std::vector<std::string>{"ReportedHost -tap:: installed",
                                                "ReportedHost -swipe:: selector missing",
                                                "GoneHost +tap:: class missing"}));
}

}  // namespace
}  // namespace objc
