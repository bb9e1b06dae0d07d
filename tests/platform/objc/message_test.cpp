#include <gtest/gtest.h>

#include "platform/objc/runtime.h"

namespace objc {
namespace {

// A small class family: Greeter answers greeting and twice:, Loud overrides greeting and calls super.
struct Greeter : Object {
    int calls = 0;
};

Ref<> greeting(Greeter* self, SEL) {
    ++self->calls;
    return nullptr;
}
long twice(Object*, SEL, long n) {
    return 2 * n;
}
double half(Object*, SEL, double d) {
    return d / 2;
}
Class loudClass;
Ref<> loudGreeting(Greeter* self, SEL cmd) {
    self->calls += 10;
    return sendSuper<Ref<>()>(loudClass, self, cmd);
}

class Messages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        greeter = ClassBuilder<Greeter>("Greeter", rootClass())
                      .method("greeting", greeting)
                      .method("twice:", twice)
                      .method("half:", half)
                      .get();
        loudClass = ClassBuilder<Greeter>("LoudGreeter", greeter).method("greeting", loudGreeting).get();
    }
    static inline Class greeter;
};

TEST_F(Messages, TypedSendsReachTheImplementation) {
    Ref<Greeter> g = make<Greeter>(greeter);
    send<Ref<>()>(g, sel("greeting"));
    EXPECT_EQ(g->calls, 1);
    EXPECT_EQ(send<long(long)>(g, "twice:", 21), 42);
    EXPECT_EQ(send<long>(g, "twice:", 4L), 8) << "signature derived from the arguments";
    EXPECT_DOUBLE_EQ(send<double>(g, "half:", 3.0), 1.5);
}

TEST_F(Messages, SendToNilGivesTheZeroValue) {
    Object* nil = nullptr;
    EXPECT_EQ(send<long>(nil, "twice:", 4L), 0);
    EXPECT_EQ(send<double>(nil, "half:", 3.0), 0.0);
    EXPECT_FALSE(send<bool>(nil, "isKindOfClass:", greeter));
    EXPECT_EQ(send<Ref<>()>(nil, "greeting"), nullptr);
    send<void()>(nil, "anything");  // nothing happens
}

TEST_F(Messages, UnknownSelectorRaisesAndTheGuardSwallowsIt) {
    Ref<> g = greeter->createInstance();
    try {
        send<void()>(g, "noSuchMethod");
        FAIL() << "expected an exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), "NSInvalidArgumentException");
        EXPECT_EQ(e.reason(), "-[Greeter noSuchMethod]: unrecognized selector sent to instance");
    }
    EXPECT_FALSE(guard([&] { send<void()>(g, "noSuchMethod"); }));
    EXPECT_TRUE(guard([&] { send<long>(g, "twice:", 1L); }));
    EXPECT_EQ(guarded([&] { return send<long>(g, "nope:", 1L); }, -1L), -1L);
}

TEST_F(Messages, WrongSignatureFailsLoudlyAndIsNotSwallowed) {
    Ref<> g = greeter->createInstance();
    EXPECT_THROW(send<int(int)>(g, "twice:", 21), SignatureMismatch);
    EXPECT_THROW(send<long>(g, "twice:", 21), SignatureMismatch) << "an int literal is not a long";
    EXPECT_THROW(guard([&] { send<double(double)>(g, "twice:", 1.0); }), SignatureMismatch);
}

TEST_F(Messages, SuperSendsAndOverrides) {
    Ref<Greeter> loud = make<Greeter>(loudClass);
    send<Ref<>()>(loud, "greeting");
    EXPECT_EQ(loud->calls, 11) << "override ran, then the superclass's method";
    EXPECT_EQ(send<long>(loud, "twice:", 5L), 10) << "inherited";
}

TEST_F(Messages, RespondsToSelectorFollowsTheChain) {
    Ref<> loud = loudClass->createInstance();
    EXPECT_TRUE(respondsToSelector(loud, sel("twice:")));
    EXPECT_TRUE(respondsToSelector(loud, sel("isEqual:")));
    EXPECT_FALSE(respondsToSelector(loud, sel("fly")));
    EXPECT_FALSE(respondsToSelector(nullptr, sel("twice:")));
    EXPECT_TRUE(send<bool>(loud, "respondsToSelector:", sel("greeting")));
    EXPECT_TRUE(instancesRespondToSelector(loudClass, sel("half:")));
    EXPECT_FALSE(respondsToSelector(loudClass, sel("half:"))) << "instance methods are not class methods";
}

TEST_F(Messages, ClassMethodsLiveOnTheMetaClass) {
    Class cls = ClassBuilder<Object>("Factory", rootClass())
                    .classMethod(
                        "answer", +[](Object*, SEL) -> long { return 42; })
                    .get();
    EXPECT_EQ(send<long()>(cls, "answer"), 42);
    EXPECT_FALSE(instancesRespondToSelector(cls, sel("answer")));
    EXPECT_EQ(getClassMethod(cls, sel("answer")), getInstanceMethod(getMetaClass(cls), sel("answer")));
}

TEST_F(Messages, ReplaceAndExchangeImplementations) {
    Class cls = ClassBuilder<Object>("Swapper", rootClass())
                    .method(
                        "a", +[](Object*, SEL) -> long { return 1; })
                    .method(
                        "b", +[](Object*, SEL) -> long { return 2; })
                    .get();
    Ref<> obj = cls->createInstance();
    EXPECT_EQ(send<long()>(obj, "a"), 1);  // warms the cache, which the changes below must flush
    exchangeImplementations(getInstanceMethod(cls, sel("a")), getInstanceMethod(cls, sel("b")));
    EXPECT_EQ(send<long()>(obj, "a"), 2);
    EXPECT_EQ(send<long()>(obj, "b"), 1);

    IMP previous = replaceMethod(
        cls, sel("a"), +[](Object*, SEL) -> long { return 3; });
    EXPECT_EQ(send<long()>(obj, "a"), 3);
    EXPECT_EQ(reinterpret_cast<long (*)(id, SEL)>(previous)(obj, sel("a")), 2);
    EXPECT_EQ(replaceMethod(
                  cls, sel("c"), +[](Object*, SEL) -> long { return 4; }),
              nullptr)
        << "added";
    EXPECT_EQ(send<long()>(obj, "c"), 4);
    EXPECT_EQ(*methodTypes(getInstanceMethod(cls, sel("c"))), "q@:");
    EXPECT_THROW(replaceMethod(
                     cls, sel("a"), +[](Object*, SEL) -> bool { return true; }),
                 SignatureMismatch);
}

}  // namespace
}  // namespace objc
