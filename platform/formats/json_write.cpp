// JSON out: value objects into an nlohmann tree, then its compact writer with the platform's escaping of "/".
#include <cmath>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/formats/json.h"
#include "platform/foundation/foundation.h"

namespace formats {
namespace {

// Insertion order, as the dictionaries keep it, so the same value always gives the same text.
using json = nlohmann::ordered_json;

// Doubles with no fraction print as integers ("1", not "1.0") while every such value is exact.
constexpr double kExactIntegerBound = 9007199254740992.0;  // 2^53

class TreeBuilder {
public:
    bool build(objc::Object* value, json& out, int depth) {
        if (auto* number = objc::cast<NSNumber>(value)) return numberValue(*number, out);
        if (auto* array = objc::cast<NSArray>(value)) return arrayValue(*array, out, depth);
        if (auto* dictionary = objc::cast<NSDictionary>(value)) return objectValue(*dictionary, out, depth);
        if (auto* string = objc::cast<NSString>(value))
            out = string->utf8();
        else if (objc::cast<NSNull>(value))
            out = nullptr;
        else
            return fail(value ? "a " + std::string(objc::className(value)) + " has no JSON form"
                              : std::string("nil has no JSON form"));
        return true;
    }

    const std::string& error() const { return error_; }

private:
    bool fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    bool numberValue(const NSNumber& number, json& out) {
        std::visit([&](auto v) { out = v; }, number.value());
        if (!number.isFloatingPoint()) return true;
        double real = number.doubleValue();
        if (!std::isfinite(real)) return fail("JSON has no form for " + number.stringValue());
        if (real == std::trunc(real) && std::abs(real) < kExactIntegerBound)
            out = static_cast<long long>(real);
        return true;
    }

    bool arrayValue(const NSArray& array, json& out, int depth) {
        if (depth >= kMaxWriteDepth) return fail(tooDeep(kMaxWriteDepth));
        out = json::array();
        for (const objc::Ref<>& item : array.items())
            if (!build(item.get(), out.emplace_back(), depth + 1)) return false;
        return true;
    }

    bool objectValue(const NSDictionary& dictionary, json& out, int depth) {
        if (depth >= kMaxWriteDepth) return fail(tooDeep(kMaxWriteDepth));
        out = json::object();
        // The dictionary's keys are distinct already: appending skips the ordered map's linear search per
        // key.
        auto& members = out.get_ref<json::object_t&>();
        for (const auto& [key, value] : dictionary.entries()) {
            auto* name = objc::cast<NSString>(key.get());
            if (!name)
                return fail("a JSON object key must be a string, not a " +
                            std::string(objc::className(key.get())));
            members.emplace_back(name->utf8(), json());
            if (!build(value.get(), members.back().second, depth + 1)) return false;
        }
        return true;
    }

    std::string error_;
};

// Outside strings JSON text has no "/", so every one is inside a string and takes the platform's escape.
std::string escapeSlashes(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '/') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

Result<std::string> writeJSON(const objc::Object* value) {
    TreeBuilder builder;
    json tree;
    if (!builder.build(const_cast<objc::Object*>(value), tree, 0))
        return Result<std::string>::failure(builder.error());
    return Result<std::string>::success(escapeSlashes(tree.dump()));
}

}  // namespace formats
