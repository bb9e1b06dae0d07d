#pragma once
// Strings: UTF-8 inside, UTF-16 code units outside (lengths, indexes, ranges), as the platform counts.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/geometry.h"
#include "platform/objc/runtime.h"

class NSString : public objc::Object {
public:
    static objc::Class staticClass();
    // Ill-formed UTF-8 is repaired (U+FFFD) on the way in, so every string is valid text.
    static objc::Ref<NSString> make(std::string_view utf8);
    static objc::Ref<NSString> make(std::string&& utf8);  // takes the text over rather than copy it
    // A literal would match both overloads above equally.
    static objc::Ref<NSString> make(const char* utf8) { return make(std::string_view(utf8)); }

    const std::string& utf8() const { return utf8_; }
    std::size_t length() const { return length_; }
    char16_t characterAtIndex(std::size_t index) const;  // raises NSRangeException past the end
    objc::Ref<NSString> substring(NSRange range) const;  // raises NSRangeException out of bounds

    bool isEqualToString(const NSString* other) const { return other && utf8_ == other->utf8_; }
    std::size_t hashValue() const;
    static std::size_t hashOf(std::string_view utf8);

    // The platform's lenient number readings: leading white space, an optional sign, digits; the rest
    // ignored.
    bool boolValue() const;  // "Y", "y", "T", "t" or a non-zero digit first
    long long longLongValue() const;
    double doubleValue() const;

protected:
    explicit NSString(std::string utf8);
    void assign(std::string utf8);

private:
    std::string utf8_;
    std::size_t length_ = 0;
};

class NSMutableString : public NSString {
public:
    static objc::Class staticClass();
    static objc::Ref<NSMutableString> make(std::string_view utf8 = {});

    void append(std::string_view utf8);
    void setString(std::string_view utf8);

private:
    using NSString::NSString;
};

// The text of `obj` when it is a string, nothing otherwise.
std::optional<std::string> stringValue(const objc::Object* obj);
