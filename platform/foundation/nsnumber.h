#pragma once
// Numbers: booleans, signed and unsigned integers and doubles, compared by value across kinds as the platform
// does (@YES equals @1, @1 equals @1.0).
#include <cstdint>
#include <string>
#include <variant>

#include "platform/objc/runtime.h"

class NSNumber : public objc::Object {
public:
    using Value = std::variant<bool, long long, unsigned long long, double>;

    static objc::Class staticClass();
    static objc::Ref<NSNumber> make(Value value);
    static objc::Ref<NSNumber> boolean(bool b) { return make(Value(b)); }
    static objc::Ref<NSNumber> integer(long long n) { return make(Value(n)); }
    static objc::Ref<NSNumber> real(double d) { return make(Value(d)); }

    const Value& value() const { return value_; }
    bool isBoolean() const { return std::holds_alternative<bool>(value_); }
    bool isFloatingPoint() const { return std::holds_alternative<double>(value_); }

    bool boolValue() const;
    long long longLongValue() const;  // doubles truncate toward zero
    unsigned long long unsignedLongLongValue() const;
    double doubleValue() const;
    std::string stringValue() const;  // "1", "0.5", booleans as "1"/"0"

    bool isEqualToNumber(const NSNumber* other) const;
    int compare(const NSNumber* other) const;  // -1, 0, 1
    std::size_t hashValue() const;

private:
    explicit NSNumber(Value v) : value_(v) {}
    Value value_;
};

// Numbers and numeric strings read as the platform's boolValue/integerValue/doubleValue; anything else as 0.
bool boolValueOf(const objc::Object* obj);
long long integerValueOf(const objc::Object* obj);
double doubleValueOf(const objc::Object* obj);
