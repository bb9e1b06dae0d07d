// Property lists out: value objects into libplist nodes, then libplist's XML or binary writer.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "platform/formats/plist_node.h"
#include "platform/formats/property_list.h"
#include "platform/foundation/foundation.h"

namespace formats {
namespace {

constexpr const char* kNulRefusal = "a string with a NUL character cannot be written";

// Builds the node tree, or stops at the first value that has no property-list form and says why.
class NodeBuilder {
public:
    PlistNode build(objc::Object* value, int depth) {
        if (auto* string = objc::cast<NSString>(value)) return stringNode(string->utf8());
        if (auto* number = objc::cast<NSNumber>(value)) return numberNode(*number);
        if (auto* date = objc::cast<NSDate>(value)) return dateNode(*date);
        if (auto* data = objc::cast<NSData>(value))
            return PlistNode(
                plist_new_data(reinterpret_cast<const char*>(data->bytes().data()), data->length()));
        if (auto* array = objc::cast<NSArray>(value)) return arrayNode(*array, depth);
        if (auto* dictionary = objc::cast<NSDictionary>(value)) return dictionaryNode(*dictionary, depth);
        return fail(value ? "a " + std::string(objc::className(value)) + " is not a property-list value"
                          : std::string("nil is not a property-list value"));
    }

    const std::string& error() const { return error_; }

private:
    PlistNode fail(std::string why) {
        error_ = std::move(why);
        return nullptr;
    }

    // libplist takes C strings.
    static bool holdsNul(const std::string& text) { return text.find('\0') != std::string::npos; }

    PlistNode stringNode(const std::string& text) {
        return holdsNul(text) ? fail(kNulRefusal) : PlistNode(plist_new_string(text.c_str()));
    }

    PlistNode numberNode(const NSNumber& number) {
        const NSNumber::Value& value = number.value();
        if (auto* b = std::get_if<bool>(&value)) return PlistNode(plist_new_bool(*b));
        if (auto* d = std::get_if<double>(&value)) return PlistNode(plist_new_real(*d));
        if (auto* u = std::get_if<unsigned long long>(&value);
            u && *u > std::numeric_limits<long long>::max())
            return fail("the integer " + std::to_string(*u) + " is beyond the signed 64-bit range");
        return PlistNode(plist_new_uint(static_cast<std::uint64_t>(number.longLongValue())));
    }

    PlistNode dateNode(const NSDate& date) {
        double sinceReference = date.timeIntervalSinceReferenceDate();
        double seconds = std::trunc(sinceReference);
        if (!(std::abs(seconds) <= std::numeric_limits<std::int32_t>::max()))
            return fail("the date is beyond what a property list can hold");
        auto microseconds = static_cast<std::int32_t>(std::lround((sinceReference - seconds) * 1e6));
        return PlistNode(plist_new_date(static_cast<std::int32_t>(seconds), microseconds));
    }

    PlistNode arrayNode(const NSArray& array, int depth) {
        if (depth >= kMaxWriteDepth) return fail(tooDeep(kMaxWriteDepth));
        PlistNode node(plist_new_array());
        for (const objc::Ref<>& item : array.items()) {
            PlistNode child = build(item.get(), depth + 1);
            if (!child) return nullptr;
            plist_array_append_item(node.get(), child.release());
        }
        return node;
    }

    PlistNode dictionaryNode(const NSDictionary& dictionary, int depth) {
        if (depth >= kMaxWriteDepth) return fail(tooDeep(kMaxWriteDepth));
        PlistNode node(plist_new_dict());
        for (const auto& [key, value] : dictionary.entries()) {
            auto* keyString = objc::cast<NSString>(key.get());
            if (!keyString)
                return fail("a property-list dictionary key must be a string, not a " +
                            std::string(objc::className(key.get())));
            if (holdsNul(keyString->utf8())) return fail(kNulRefusal);
            PlistNode child = build(value.get(), depth + 1);
            if (!child) return nullptr;
            plist_dict_set_item(node.get(), keyString->utf8().c_str(), child.release());
        }
        return node;
    }

    std::string error_;
};

}  // namespace

Result<std::string> writePropertyList(const objc::Object* value, PropertyListFormat format) {
    NodeBuilder builder;
    PlistNode root = builder.build(const_cast<objc::Object*>(value), 0);
    if (!root) return Result<std::string>::failure(builder.error());

    char* raw = nullptr;
    std::uint32_t length = 0;
    if (format == PropertyListFormat::xml)
        plist_to_xml(root.get(), &raw, &length);
    else
        plist_to_bin(root.get(), &raw, &length);
    MallocOwned<char> bytes(raw);
    if (!bytes) return Result<std::string>::failure("libplist could not write the property list");
    return Result<std::string>::success(std::string(bytes.get(), length));
}

}  // namespace formats
