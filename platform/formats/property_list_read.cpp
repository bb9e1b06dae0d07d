// Property lists in: bounds and screens first, then libplist, then nodes into value objects.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/plist_node.h"
#include "platform/formats/property_list.h"
#include "platform/formats/property_list_screen.h"
#include "platform/foundation/foundation.h"

namespace formats {
namespace {

constexpr std::string_view kBinaryHeader = "bplist00";
using ReadResult = Result<objc::Ref<>>;

objc::Ref<> objectFromNode(plist_t node);

objc::Ref<> arrayFromNode(plist_t node) {
    std::vector<objc::Ref<>> items;
    plist_array_iter raw = nullptr;
    plist_array_new_iter(node, &raw);
    MallocOwned<void> iter(raw);
    for (plist_t item = nullptr; plist_array_next_item(node, iter.get(), &item), item;) {
        objc::Ref<> value = objectFromNode(item);
        if (!value) return nullptr;
        items.push_back(std::move(value));
    }
    return NSArray::make(std::move(items));
}

objc::Ref<> dictionaryFromNode(plist_t node) {
    std::vector<NSDictionary::Entry> entries;
    plist_dict_iter raw = nullptr;
    plist_dict_new_iter(node, &raw);
    MallocOwned<void> iter(raw);
    for (;;) {
        char* rawKey = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iter.get(), &rawKey, &item);
        MallocOwned<char> key(rawKey);
        if (!item) break;
        objc::Ref<> value = objectFromNode(item);
        if (!key || !value) return nullptr;
        entries.emplace_back(NSString::make(key.get()), std::move(value));
    }
    return NSDictionary::make(std::move(entries));
}

// Through the pointer getter: the copying one aborts the process on a string with a NUL inside. A string is
// cut at its first NUL, as libplist cuts a one-byte binary string: a two-byte one may hold a NUL, which no
// writer can write back, so that a store read from such a file could never be saved again.
objc::Ref<> stringFromNode(plist_t node) {
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (!text) return nullptr;
    std::string_view whole(text, length);
    return NSString::make(whole.substr(0, whole.find('\0')));
}

objc::Ref<> dataFromNode(plist_t node) {
    std::uint64_t length = 0;
    const char* bytes = plist_get_data_ptr(node, &length);
    return NSData::make(std::string_view(bytes, bytes ? length : 0));
}

// Kept within what a property list can hold again (whole seconds in 32 signed bits), so that a store read
// from a file with a date at the edge, or not a number at all, can still be saved.
objc::Ref<> dateFromNode(plist_t node) {
    std::int32_t seconds = 0, microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
    double sinceReference = std::clamp(seconds + microseconds / 1e6, -kLimit, kLimit);
    return NSDate::withTimeIntervalSince1970(sinceReference + NSDate::kReferenceDateOffset);
}

// libplist 2.2 keeps every integer in 64 unsigned bits; the sign lives in how they are read back.
objc::Ref<> integerFromNode(plist_t node) {
    std::uint64_t bits = 0;
    plist_get_uint_val(node, &bits);
    return NSNumber::integer(static_cast<long long>(bits));
}

objc::Ref<> uidFromNode(plist_t node) {
    std::uint64_t uid = 0;
    plist_get_uid_val(node, &uid);
    return NSDictionary::make({{NSString::make("CF$UID"), NSNumber::integer(static_cast<long long>(uid))}});
}

objc::Ref<> objectFromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return NSNumber::boolean(value != 0);
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return NSNumber::real(value);
        }
        case PLIST_UINT:
            return integerFromNode(node);
        case PLIST_STRING:
            return stringFromNode(node);
        case PLIST_DATA:
            return dataFromNode(node);
        case PLIST_DATE:
            return dateFromNode(node);
        case PLIST_ARRAY:
            return arrayFromNode(node);
        case PLIST_DICT:
            return dictionaryFromNode(node);
        case PLIST_UID:
            return uidFromNode(node);
        default:
            return nullptr;
    }
}

}  // namespace

Result<objc::Ref<>> readPropertyList(std::string_view bytes, const ReadLimits& limits) {
    if (bytes.size() > limits.maxBytes || bytes.size() > UINT32_MAX)
        return ReadResult::failure(tooLarge(limits.maxBytes));
    bool binary = bytes.starts_with(kBinaryHeader);
    std::string refusal =
        binary ? screenBinaryPropertyList(bytes, limits) : screenXmlPropertyList(bytes, limits);
    if (!refusal.empty()) return ReadResult::failure(std::move(refusal));

    plist_t raw = nullptr;
    auto length = static_cast<std::uint32_t>(bytes.size());
    if (binary)
        plist_from_bin(bytes.data(), length, &raw);
    else
        plist_from_xml(bytes.data(), length, &raw);
    PlistNode root(raw);
    if (!root)
        return ReadResult::failure(binary ? "the binary property list is malformed"
                                          : "the text is not a well-formed XML property list");
    objc::Ref<> value = objectFromNode(root.get());
    if (!value) return ReadResult::failure("the property list holds a value of an unknown kind");
    return ReadResult::success(std::move(value));
}

}  // namespace formats
