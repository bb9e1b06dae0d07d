// JSON out: value objects written straight into the text, compactly, with the platform's escaping of "/".
// No intermediate tree: an answer is rewritten on every song request, so writing costs what reading does.
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/formats/json.h"
#include "platform/foundation/foundation.h"

namespace formats {
namespace {

// Doubles with no fraction print as integers ("1", not "1.0") while every such value is exact.
constexpr double kExactIntegerBound = 9007199254740992.0;  // 2^53

class TextWriter {
public:
    bool write(objc::Object* value, int depth) {
        if (auto* string = objc::cast<NSString>(value)) return quoted(string->utf8());
        if (auto* number = objc::cast<NSNumber>(value)) return numberValue(*number);
        if (auto* array = objc::cast<NSArray>(value)) return arrayValue(*array, depth);
        if (auto* dictionary = objc::cast<NSDictionary>(value)) return objectValue(*dictionary, depth);
        if (objc::cast<NSNull>(value)) {
            text_ += "null";
            return true;
        }
        return fail(value ? "a " + std::string(objc::className(value)) + " has no JSON form"
                          : std::string("nil has no JSON form"));
    }

    std::string& text() { return text_; }
    const std::string& error() const { return error_; }

private:
    bool fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    template <typename Integer>
    void integer(Integer value) {
        char digits[24];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }

    bool numberValue(const NSNumber& number) {
        const NSNumber::Value& value = number.value();
        if (const bool* flag = std::get_if<bool>(&value)) {
            text_ += *flag ? "true" : "false";
        } else if (const long long* signedValue = std::get_if<long long>(&value)) {
            integer(*signedValue);
        } else if (const unsigned long long* unsignedValue = std::get_if<unsigned long long>(&value)) {
            integer(*unsignedValue);
        } else {
            const double real = std::get<double>(value);
            if (!std::isfinite(real)) return fail("JSON has no form for " + number.stringValue());
            if (real == std::trunc(real) && std::abs(real) < kExactIntegerBound)
                integer(static_cast<long long>(real));
            else
                text_ += nlohmann::json(real).dump();  // the shortest text that reads back the same
        }
        return true;
    }

    bool arrayValue(const NSArray& array, int depth) {
        if (depth >= kMaxWriteDepth) return fail(tooDeep(kMaxWriteDepth));
        text_ += '[';
        bool first = true;
        for (const objc::Ref<>& item : array.items()) {
            if (!std::exchange(first, false)) text_ += ',';
            if (!write(item.get(), depth + 1)) return false;
        }
        text_ += ']';
        return true;
    }

    bool objectValue(const NSDictionary& dictionary, int depth) {
        if (depth >= kMaxWriteDepth) return fail(tooDeep(kMaxWriteDepth));
        text_ += '{';
        bool first = true;
        for (const auto& [key, value] : dictionary.entries()) {
            auto* name = objc::cast<NSString>(key.get());
            if (!name)
                return fail("a JSON object key must be a string, not a " +
                            std::string(objc::className(key.get())));
            if (!std::exchange(first, false)) text_ += ',';
            quoted(name->utf8());
            text_ += ':';
            if (!write(value.get(), depth + 1)) return false;
        }
        text_ += '}';
        return true;
    }

    // Quotes, backslashes and "/" are escaped, control characters by their short or \u forms; all other
    // text goes out as it is.
    bool quoted(const std::string& string) {
        text_ += '"';
        std::size_t plain = 0;
        for (std::size_t i = 0; i < string.size(); ++i) {
            const auto c = static_cast<unsigned char>(string[i]);
            if (c >= 0x20 && c != '"' && c != '\\' && c != '/') continue;
            text_.append(string, plain, i - plain);
            plain = i + 1;
            switch (c) {
                case '"':
                    text_ += "\\\"";
                    break;
                case '\\':
                    text_ += "\\\\";
                    break;
                case '/':
                    text_ += "\\/";
                    break;
                case '\b':
                    text_ += "\\b";
                    break;
                case '\f':
                    text_ += "\\f";
                    break;
                case '\n':
                    text_ += "\\n";
                    break;
                case '\r':
                    text_ += "\\r";
                    break;
                case '\t':
                    text_ += "\\t";
                    break;
                default: {
                    static constexpr char kHex[] = "0123456789abcdef";
                    const char escape[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
                    text_.append(escape, sizeof escape);
                }
            }
        }
        text_.append(string, plain, std::string::npos);
        text_ += '"';
        return true;
    }

    std::string text_;
    std::string error_;
};

}  // namespace

Result<std::string> writeJSON(const objc::Object* value) {
    TextWriter writer;
    if (!writer.write(const_cast<objc::Object*>(value), 0))
        return Result<std::string>::failure(writer.error());
    return Result<std::string>::success(std::move(writer.text()));
}

}  // namespace formats
