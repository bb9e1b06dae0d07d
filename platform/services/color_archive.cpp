#include "platform/services/color_archive.h"

#include <plist/plist.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace {

constexpr std::uint64_t kArchiveVersion = 100000;
constexpr char kArchiverName[] = "NSKeyedArchiver";
constexpr char kColorClassName[] = "UIColor";
constexpr std::uint64_t kDeviceRGBColorSpace = 2;
constexpr std::uint64_t kComponentCount = 4;
// A colour archive is a few hundred bytes; the bounds keep a hostile one from costing more than that.
constexpr std::size_t kMaxArchiveBytes = 64 * 1024;
constexpr std::uint32_t kMaxObjects = 64;

using PlistPtr = std::unique_ptr<void, decltype(&plist_free)>;

struct Rejection : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void reject(std::string why) {
    throw Rejection(why);
}

bool isValidComponent(double value) {
    return std::isfinite(value) && value >= 0 && value <= 1;
}

std::optional<std::string> invalidComponent(const RGBAColor& color) {
    const std::array<std::pair<const char*, double>, 4> components{
        {{"red", color.red}, {"green", color.green}, {"blue", color.blue}, {"alpha", color.alpha}}};
    for (const auto& [name, value] : components)
        if (!isValidComponent(value))
            return std::string(name) + " component " + std::to_string(value) + " is outside 0…1";
    return std::nullopt;
}

// ---- writing

// The components as text, shortest form that reads back to the same double: older readers know only this
// field.
std::string componentText(const RGBAColor& color) {
    std::string text;
    for (double value : {color.red, color.green, color.blue, color.alpha}) {
        std::array<char, 32> buffer{};
        auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
        if (!text.empty()) text += ' ';
        text.append(buffer.data(), end);
    }
    return text;
}

plist_t colorObject(const RGBAColor& color, std::uint64_t classReference) {
    plist_t object = plist_new_dict();
    const std::string rgb = componentText(color);
    plist_dict_set_item(object, "NSColorSpace", plist_new_uint(kDeviceRGBColorSpace));
    plist_dict_set_item(object, "NSRGB", plist_new_data(rgb.data(), rgb.size()));
    plist_dict_set_item(object, "UIColorComponentCount", plist_new_uint(kComponentCount));
    plist_dict_set_item(object, "UIRed", plist_new_real(color.red));
    plist_dict_set_item(object, "UIGreen", plist_new_real(color.green));
    plist_dict_set_item(object, "UIBlue", plist_new_real(color.blue));
    plist_dict_set_item(object, "UIAlpha", plist_new_real(color.alpha));
    plist_dict_set_item(object, "$class", plist_new_uid(classReference));
    return object;
}

plist_t colorClass() {
    plist_t description = plist_new_dict();
    plist_t classes = plist_new_array();
    plist_array_append_item(classes, plist_new_string(kColorClassName));
    plist_array_append_item(classes, plist_new_string("NSObject"));
    plist_dict_set_item(description, "$classes", classes);
    plist_dict_set_item(description, "$classname", plist_new_string(kColorClassName));
    return description;
}

PlistPtr archive(const RGBAColor& color) {
    // $objects: "$null" first, as every keyed archive has it, then the colour and its class.
    constexpr std::uint64_t colorReference = 1, classReference = 2;
    plist_t objects = plist_new_array();
    plist_array_append_item(objects, plist_new_string("$null"));
    plist_array_append_item(objects, colorObject(color, classReference));
    plist_array_append_item(objects, colorClass());

    plist_t top = plist_new_dict();
    plist_dict_set_item(top, "root", plist_new_uid(colorReference));

    PlistPtr root(plist_new_dict(), plist_free);
    plist_dict_set_item(root.get(), "$version", plist_new_uint(kArchiveVersion));
    plist_dict_set_item(root.get(), "$archiver", plist_new_string(kArchiverName));
    plist_dict_set_item(root.get(), "$top", top);
    plist_dict_set_item(root.get(), "$objects", objects);
    return root;
}

// ---- reading

plist_t required(plist_t dict, const char* key, plist_type type, const char* typeName) {
    plist_t node = plist_dict_get_item(dict, key);
    if (!node) reject(std::string(key) + " is missing");
    if (plist_get_node_type(node) != type) reject(std::string(key) + " is not " + typeName);
    return node;
}

std::string_view text(plist_t dict, const char* key) {
    std::uint64_t length = 0;
    const char* chars = plist_get_string_ptr(required(dict, key, PLIST_STRING, "a string"), &length);
    return {chars, length};
}

std::uint64_t unsignedInteger(plist_t dict, const char* key) {
    std::uint64_t value = 0;
    plist_get_uint_val(required(dict, key, PLIST_UINT, "an integer"), &value);
    return value;
}

double component(plist_t dict, const char* key) {
    plist_t node = plist_dict_get_item(dict, key);
    if (!node) reject(std::string(key) + " is missing");
    double value = 0;
    if (plist_get_node_type(node) == PLIST_REAL) {
        plist_get_real_val(node, &value);
    } else if (plist_get_node_type(node) == PLIST_UINT) {
        std::uint64_t integer = 0;
        plist_get_uint_val(node, &integer);
        value = static_cast<double>(integer);
    } else {
        reject(std::string(key) + " is not a number");
    }
    if (!isValidComponent(value)) reject(std::string(key) + " " + std::to_string(value) + " is outside 0…1");
    return value;
}

// The dictionary a UID field of `dict` refers to. References are followed one at a time and never
// recursively, so a reference that loops back only ever finds a dictionary of the wrong shape.
plist_t referencedDictionary(plist_t objects, plist_t dict, const char* key) {
    std::uint64_t uid = 0;
    plist_get_uid_val(required(dict, key, PLIST_UID, "a reference"), &uid);
    if (uid == 0) reject(std::string(key) + " refers to nil");
    if (uid >= plist_array_get_size(objects)) reject(std::string(key) + " refers past the archived objects");
    plist_t object = plist_array_get_item(objects, static_cast<std::uint32_t>(uid));
    if (plist_get_node_type(object) != PLIST_DICT) reject(std::string(key) + " does not refer to an object");
    return object;
}

PlistPtr parse(const NSData* data) {
    if (!data) reject("there is no data");
    if (data->length() > kMaxArchiveBytes)
        reject("the archive has " + std::to_string(data->length()) + " bytes, more than a colour ever needs");
    const auto length = static_cast<std::uint32_t>(data->length());
    if (!plist_is_binary(data->view().data(), length)) reject("the data is not a binary property list");
    plist_t root = nullptr;
    plist_from_bin(data->view().data(), length, &root);
    PlistPtr owned(root, plist_free);
    if (!root) reject("the binary property list is malformed");
    if (plist_get_node_type(root) != PLIST_DICT) reject("the property list is not a keyed archive");
    return owned;
}

RGBAColor unarchive(const NSData* data) {
    PlistPtr archive = parse(data);
    plist_t root = archive.get();
    if (text(root, "$archiver") != kArchiverName) reject("the archive was not written by a keyed archiver");
    if (unsignedInteger(root, "$version") != kArchiveVersion) reject("the archive version is unknown");

    plist_t objects = required(root, "$objects", PLIST_ARRAY, "an array");
    const std::uint32_t count = plist_array_get_size(objects);
    if (count > kMaxObjects)
        reject("the archive holds " + std::to_string(count) + " objects, too many for a colour");
    plist_t null = count > 0 ? plist_array_get_item(objects, 0) : nullptr;
    if (!null || plist_get_node_type(null) != PLIST_STRING || plist_string_val_compare(null, "$null") != 0)
        reject("the archived objects do not start with $null");

    plist_t top = required(root, "$top", PLIST_DICT, "a dictionary");
    plist_t color = referencedDictionary(objects, top, "root");
    plist_t colorClass = referencedDictionary(objects, color, "$class");
    std::string_view className = text(colorClass, "$classname");
    if (className != kColorClassName)
        reject("the archive holds a " + std::string(className) + ", not a colour");

    if (unsignedInteger(color, "UIColorComponentCount") != kComponentCount) reject("the colour is not RGBA");
    return {component(color, "UIRed"), component(color, "UIGreen"), component(color, "UIBlue"),
            component(color, "UIAlpha")};
}

}  // namespace

objc::Ref<NSData> archivedColorData(const RGBAColor& color, std::string* error) {
    if (auto problem = invalidComponent(color)) {
        if (error) *error = *problem;
        return nullptr;
    }
    PlistPtr root = archive(color);
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root.get(), &bytes, &length);
    auto data = NSData::make(std::string_view(bytes, length));
    plist_to_bin_free(bytes);
    return data;
}

std::optional<RGBAColor> unarchivedColor(const NSData* data, std::string* error) {
    try {
        return unarchive(data);
    } catch (const Rejection& rejection) {
        if (error) *error = rejection.what();
        return std::nullopt;
    }
}
