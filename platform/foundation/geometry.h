#pragma once
// Points, sizes, rectangles and ranges, passed by value through messages with the platform's encodings.
#include <cstddef>
#include <string_view>

#include "platform/objc/encoding.h"

struct CGPoint {
    double x = 0, y = 0;
    friend bool operator==(const CGPoint&, const CGPoint&) = default;
};
struct CGSize {
    double width = 0, height = 0;
    friend bool operator==(const CGSize&, const CGSize&) = default;
};
struct CGRect {
    CGPoint origin;
    CGSize size;
    friend bool operator==(const CGRect&, const CGRect&) = default;
};
struct NSRange {
    std::size_t location = 0, length = 0;
    friend bool operator==(const NSRange&, const NSRange&) = default;
};

// The platform's "not found" index and range location.
inline constexpr long NSNotFound = 0x7fffffffffffffffL;

template <>
struct objc::StructEncoding<CGPoint> {
    static constexpr std::string_view value = "{CGPoint=dd}";
};
template <>
struct objc::StructEncoding<CGSize> {
    static constexpr std::string_view value = "{CGSize=dd}";
};
template <>
struct objc::StructEncoding<CGRect> {
    static constexpr std::string_view value = "{CGRect={CGPoint=dd}{CGSize=dd}}";
};
template <>
struct objc::StructEncoding<NSRange> {
    static constexpr std::string_view value = "{_NSRange=QQ}";
};
