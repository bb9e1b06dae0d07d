#pragma once
// Bytes, a point in time, and the null placeholder.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/objc/runtime.h"

class NSData : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<NSData> make(std::vector<std::uint8_t> bytes = {});
    static objc::Ref<NSData> make(std::string_view bytes);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::size_t length() const { return bytes_.size(); }
    std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

protected:
    explicit NSData(std::vector<std::uint8_t> b) : bytes_(std::move(b)) {}
    std::vector<std::uint8_t> bytes_;
};

// Bytes that may be changed in place or grown.
class NSMutableData : public NSData {
public:
    static objc::Class staticClass();
    // dataWithLength:: `length` zero bytes.
    static objc::Ref<NSMutableData> make(std::size_t length = 0);

    std::span<std::uint8_t> mutableBytes() { return bytes_; }
    void setLength(std::size_t length) { bytes_.resize(length); }  // new bytes are zero
    void append(std::span<const std::uint8_t> more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }

private:
    using NSData::NSData;
};

class NSDate : public objc::Object {
public:
    // Seconds between 1970-01-01 and the platform's reference date, 2001-01-01 (UTC).
    static constexpr double kReferenceDateOffset = 978307200.0;

    static objc::Class staticClass();
    static objc::Ref<NSDate> withTimeIntervalSince1970(double seconds);
    static objc::Ref<NSDate> now();  // the device's wall clock

    double timeIntervalSince1970() const { return seconds_; }
    double timeIntervalSinceReferenceDate() const { return seconds_ - kReferenceDateOffset; }

private:
    explicit NSDate(double seconds) : seconds_(seconds) {}
    double seconds_;
};

class NSNull : public objc::Object {
public:
    static objc::Class staticClass();
    static NSNull* null();  // the one instance

private:
    NSNull() = default;
};
