// Message sends against the C++ virtual call they stand beside on the host's hottest paths.
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"
#include "bench/virtual_peer.h"
#include "platform/foundation/foundation.h"
#include "platform/objc/runtime.h"

namespace {

using namespace objc;

long area(Object*, SEL, long side) {
    return side * side;
}

Slot<long(long)> innerSlot, outerSlot;
long innerHook(Object* self, SEL cmd, long side) {
    return innerSlot(self, cmd, side) + 1;
}
long outerHook(Object* self, SEL cmd, long side) {
    return outerSlot(self, cmd, side) + 1;
}

Class squareClass() {
    static Class cls = ClassBuilder<Object>("BenchSquare", rootClass()).method("area:", area).get();
    return cls;
}
Class hookedClass() {
    static Class cls = [] {
        Class c = ClassBuilder<Object>("BenchHooked", rootClass()).method("area:", area).get();
        hookMessage(c, sel("area:"), innerHook, innerSlot);
        hookMessage(c, sel("area:"), outerHook, outerSlot);
        return c;
    }();
    return cls;
}

void VirtualCall(benchmark::State& state) {
    Shape* shape = makeSquare();
    long side = 3;
    for (auto _ : state) benchmark::DoNotOptimize(shape->area(side));
}
BENCHMARK(VirtualCall);

void CachedSend(benchmark::State& state) {
    Ref<> obj = squareClass()->createInstance();
    SEL s = sel("area:");
    long side = 3;
    for (auto _ : state) benchmark::DoNotOptimize(send<long(long)>(obj, s, side));
}
BENCHMARK(CachedSend);

void SendThroughTwoHooks(benchmark::State& state) {
    Ref<> obj = hookedClass()->createInstance();
    SEL s = sel("area:");
    long side = 3;
    for (auto _ : state) benchmark::DoNotOptimize(send<long(long)>(obj, s, side));
}
BENCHMARK(SendThroughTwoHooks);

void RespondsToSelector(benchmark::State& state) {
    Ref<> obj = squareClass()->createInstance();
    SEL s = sel("missing:");
    for (auto _ : state) benchmark::DoNotOptimize(respondsToSelector(obj, s));
}
BENCHMARK(RespondsToSelector);

struct Message : Object {
    Ref<> content;
};

void KeyValueRead(benchmark::State& state) {
    static Class cls =
        ClassBuilder<Message>("BenchMessage", rootClass()).ivar("m_nsContent", &Message::content).get();
    Ref<Message> msg = make<Message>(cls);
    msg->content = NSString::make("hello");
    for (auto _ : state) benchmark::DoNotOptimize(valueForKey(msg, "m_nsContent"));
}
BENCHMARK(KeyValueRead);

[[maybe_unused]] const bool ratios = bench::compare("CachedSend", "VirtualCall", "<= 1.5x") &&
                                     bench::compare("SendThroughTwoHooks", "VirtualCall", "none") &&
                                     bench::compare("KeyValueRead", "VirtualCall", "none");

}  // namespace
