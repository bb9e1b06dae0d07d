#pragma once
// Value trees spelled out with their kinds ("int:1", "bool:YES", "mutable[...]"), so that a test compares
// what came back with what was meant, including what value equality lets pass (@YES equals @1, an array its
// mutable copy), and a failure shows the whole tree.
#include <cstdio>
#include <string>
#include <variant>

#include "platform/foundation/foundation.h"

namespace formats::testing {

inline std::string typedText(objc::Object* value) {
    if (auto* number = objc::cast<NSNumber>(value)) {
        return std::visit(
            [](auto v) -> std::string {
                using V = decltype(v);
                if constexpr (std::is_same_v<V, bool>)
                    return v ? "bool:YES" : "bool:NO";
                else if constexpr (std::is_same_v<V, double>) {
                    char text[40];
                    std::snprintf(text, sizeof text, "real:%.17g", v);
                    return text;
                } else if constexpr (std::is_same_v<V, long long>)
                    return "int:" + std::to_string(v);
                else
                    return "uint:" + std::to_string(v);
            },
            number->value());
    }
    if (auto* date = objc::cast<NSDate>(value)) {
        char text[48];
        std::snprintf(text, sizeof text, "date:%.6f", date->timeIntervalSince1970());
        return text;
    }
    if (auto* data = objc::cast<NSData>(value)) {
        std::string text = "data:";
        for (std::uint8_t byte : data->bytes()) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", byte);
            text += hex;
        }
        return text;
    }
    std::string mutability = objc::cast<NSMutableArray>(value) || objc::cast<NSMutableDictionary>(value) ||
                                     objc::cast<NSMutableString>(value)
                                 ? "mutable"
                                 : "";
    if (auto* string = objc::cast<NSString>(value)) return mutability + "\"" + string->utf8() + "\"";
    if (auto* array = objc::cast<NSArray>(value)) {
        std::string text = mutability + "[";
        for (const objc::Ref<>& item : array->items())
            text += (text.back() == '[' ? "" : ", ") + typedText(item);
        return text + "]";
    }
    if (auto* dictionary = objc::cast<NSDictionary>(value)) {
        std::string text = mutability + "{";
        for (const auto& [key, item] : dictionary->entries())
            text += (text.back() == '{' ? "" : ", ") + typedText(key) + ": " + typedText(item);
        return text + "}";
    }
    if (objc::cast<NSNull>(value)) return "null";
    return value ? "<" + std::string(objc::className(value)) + ">" : "nil";
}

}  // namespace formats::testing
