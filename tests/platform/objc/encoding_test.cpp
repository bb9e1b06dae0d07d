#include <gtest/gtest.h>

#include "platform/objc/runtime.h"

namespace objc {

struct Point {
    double x, y;
};
template <>
struct StructEncoding<Point> {
    static constexpr std::string_view value = "{CGPoint=dd}";
};

namespace {

TEST(Encoding, SignaturesSpellAsTheRuntimeDoes) {
    const std::pair<Types, std::string> cases[] = {
        {Signature<void()>::types(), "v@:"},
        {Signature<void(id)>::types(), "v@:@"},
        {Signature<void(bool)>::types(), "v@:B"},
        {Signature<void(id, double)>::types(), "v@:@d"},
        {Signature<void(id, id, bool)>::types(), "v@:@@B"},
        {Signature<bool(id, id)>::types(), "B@:@@"},
        {Signature<bool(Point)>::types(), "B@:{CGPoint=dd}"},
        {Signature<bool(Point, bool, bool)>::types(), "B@:{CGPoint=dd}BB"},
        {Signature<bool(Point, Point, bool)>::types(), "B@:{CGPoint=dd}{CGPoint=dd}B"},
        {Signature<Ref<>()>::types(), "@@:"},
        {Signature<Ref<>(id, id)>::types(), "@@:@@"},
        {Signature<double()>::types(), "d@:"},
        {Signature<void(int, unsigned, long, unsigned long long, short, unsigned char)>::types(),
         "v@:iIqQsC"},
        {Signature<Class(SEL, float)>::types(), "#@::f"},
        {Signature<bool(double*, double*)>::types(), "B@:^d^d"},  // out-arguments
        {Signature<bool(Ref<>*)>::types(), "B@:^@"},
    };
    for (const auto& [types, expected] : cases) EXPECT_EQ(*types, expected);
}

struct Derived : Object {};

TEST(Encoding, EqualEncodingsAreOnePointer) {
    EXPECT_EQ(Signature<void(id)>::types(), internTypes("v@:@"));
    // Every object type travels as "@", whatever its C++ class.
    EXPECT_EQ((Signature<Ref<Derived>(Derived*)>::types()), (Signature<Ref<>(id)>::types()));
    EXPECT_NE(Signature<void(int)>::types(), Signature<void(long)>::types());
}

}  // namespace
}  // namespace objc
