#include "platform/services/color_archive.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using PlistPtr = std::unique_ptr<void, decltype(&plist_free)>;

PlistPtr parse(const NSData* data) {
    plist_t root = nullptr;
    plist_from_bin(data->view().data(), static_cast<std::uint32_t>(data->length()), &root);
    return PlistPtr(root, plist_free);
}

objc::Ref<NSData> binary(plist_t root) {
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    auto data = NSData::make(std::string_view(bytes, length));
    plist_to_bin_free(bytes);
    return data;
}

std::string text(plist_t node) {
    std::uint64_t length = 0;
    const char* chars = plist_get_string_ptr(node, &length);
    return chars ? std::string(chars, length) : std::string();
}

std::uint64_t uid(plist_t node) {
    std::uint64_t value = 0;
    plist_get_uid_val(node, &value);
    return value;
}

double real(plist_t node) {
    double value = 0;
    plist_get_real_val(node, &value);
    return value;
}

plist_t objectAt(plist_t root, std::uint64_t reference) {
    return plist_array_get_item(plist_dict_get_item(root, "$objects"), static_cast<std::uint32_t>(reference));
}

constexpr RGBAColor kHalfTransparentOrange{1, 0.5, 0.1, 0.3};

TEST(ColorArchive, ColoursComeBackExactly) {
    for (RGBAColor color :
         {RGBAColor{0, 0, 0, 1}, RGBAColor{1, 1, 1, 1}, RGBAColor{0, 0, 0, 0}, kHalfTransparentOrange,
          RGBAColor{1.0 / 3, 2.0 / 3, 0.123456789012345, std::nextafter(1.0, 0.0)}}) {
        std::string error;
        auto data = archivedColorData(color, &error);
        ASSERT_TRUE(data) << error;
        auto decoded = unarchivedColor(data, &error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(*decoded, color);
    }
}

TEST(ColorArchive, HasTheKeyedArchiverLayout) {
    auto data = archivedColorData(kHalfTransparentOrange);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->view().substr(0, 8), "bplist00");
    PlistPtr archive = parse(data);
    plist_t root = archive.get();
    ASSERT_EQ(plist_get_node_type(root), PLIST_DICT);

    EXPECT_EQ(text(plist_dict_get_item(root, "$archiver")), "NSKeyedArchiver");
    std::uint64_t version = 0;
    plist_get_uint_val(plist_dict_get_item(root, "$version"), &version);
    EXPECT_EQ(version, 100000u);
    EXPECT_EQ(text(objectAt(root, 0)), "$null");

    plist_t top = plist_dict_get_item(root, "$top");
    ASSERT_EQ(plist_get_node_type(plist_dict_get_item(top, "root")), PLIST_UID);
    plist_t color = objectAt(root, uid(plist_dict_get_item(top, "root")));
    ASSERT_EQ(plist_get_node_type(color), PLIST_DICT);
    EXPECT_EQ(real(plist_dict_get_item(color, "UIRed")), 1);
    EXPECT_EQ(real(plist_dict_get_item(color, "UIGreen")), 0.5);
    EXPECT_EQ(real(plist_dict_get_item(color, "UIBlue")), 0.1);
    EXPECT_EQ(real(plist_dict_get_item(color, "UIAlpha")), 0.3);
    std::uint64_t count = 0, colorSpace = 0;
    plist_get_uint_val(plist_dict_get_item(color, "UIColorComponentCount"), &count);
    plist_get_uint_val(plist_dict_get_item(color, "NSColorSpace"), &colorSpace);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(colorSpace, 2u) << "device RGB";
    std::uint64_t length = 0;
    const char* rgb = plist_get_data_ptr(plist_dict_get_item(color, "NSRGB"), &length);
    EXPECT_EQ(std::string(rgb, length), "1 0.5 0.1 0.3");

    plist_t colorClass = objectAt(root, uid(plist_dict_get_item(color, "$class")));
    EXPECT_EQ(text(plist_dict_get_item(colorClass, "$classname")), "UIColor");
    plist_t classes = plist_dict_get_item(colorClass, "$classes");
    ASSERT_EQ(plist_array_get_size(classes), 2u);
    EXPECT_EQ(text(plist_array_get_item(classes, 0)), "UIColor");
    EXPECT_EQ(text(plist_array_get_item(classes, 1)), "NSObject");
}

TEST(ColorArchive, RefusesToArchiveComponentsOutsideTheRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    struct Case {
        RGBAColor color;
        const char* named;
    };
    for (const Case& c : {Case{{-0.01, 0, 0, 1}, "red"}, Case{{0, 1.0001, 0, 1}, "green"},
                          Case{{0, 0, nan, 1}, "blue"}, Case{{0, 0, 0, inf}, "alpha"}}) {
        std::string error;
        EXPECT_FALSE(archivedColorData(c.color, &error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

// A valid archive, changed in one way before it is read back.
struct Forgery {
    const char* description;
    const char* reason;  // a part of the error that says what is wrong
    std::function<void(plist_t root)> change;
};

void PrintTo(const Forgery& forgery, std::ostream* out) {
    *out << forgery.description;
}

class ForgedArchives : public testing::TestWithParam<Forgery> {};

plist_t colorIn(plist_t root) {
    return objectAt(root, 1);
}
plist_t classIn(plist_t root) {
    return objectAt(root, 2);
}

TEST_P(ForgedArchives, AreRefusedWithAReason) {
    PlistPtr archive = parse(archivedColorData(kHalfTransparentOrange));
    GetParam().change(archive.get());
    std::string error;
    EXPECT_EQ(unarchivedColor(binary(archive.get()), &error), std::nullopt);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

void setClassName(plist_t root, const char* name) {
    plist_dict_set_item(classIn(root), "$classname", plist_new_string(name));
    plist_t classes = plist_new_array();
    plist_array_append_item(classes, plist_new_string(name));
    plist_array_append_item(classes, plist_new_string("NSObject"));
    plist_dict_set_item(classIn(root), "$classes", classes);
}

INSTANTIATE_TEST_SUITE_P(
    ColorArchive, ForgedArchives,
    testing::Values(
        Forgery{"another class", "NSString", [](plist_t root) { setClassName(root, "NSString"); }},
        Forgery{"a subclass name", "UIColorSubclass",
                [](plist_t root) { setClassName(root, "UIColorSubclass"); }},
        Forgery{"root past the objects", "root refers past",
                [](plist_t root) {
                    plist_dict_set_item(plist_dict_get_item(root, "$top"), "root", plist_new_uid(3));
                }},
        Forgery{"root far past the objects", "root refers past",
                [](plist_t root) {
                    plist_dict_set_item(plist_dict_get_item(root, "$top"), "root",
                                        plist_new_uid(0xffffffffffull));
                }},
        Forgery{"root is nil", "root refers to nil",
                [](plist_t root) {
                    plist_dict_set_item(plist_dict_get_item(root, "$top"), "root", plist_new_uid(0));
                }},
        Forgery{"root is the class", "$class is missing",
                [](plist_t root) {
                    plist_dict_set_item(plist_dict_get_item(root, "$top"), "root", plist_new_uid(2));
                }},
        Forgery{"root is not a reference", "root is not a reference",
                [](plist_t root) {
                    plist_dict_set_item(plist_dict_get_item(root, "$top"), "root", plist_new_uint(1));
                }},
        Forgery{"the class refers back to the colour", "$classname is missing",
                [](plist_t root) { plist_dict_set_item(colorIn(root), "$class", plist_new_uid(1)); }},
        Forgery{"no class", "$class is missing",
                [](plist_t root) { plist_dict_remove_item(colorIn(root), "$class"); }},
        Forgery{"a component missing", "UIGreen is missing",
                [](plist_t root) { plist_dict_remove_item(colorIn(root), "UIGreen"); }},
        Forgery{"a component as text", "UIBlue is not a number",
                [](plist_t root) { plist_dict_set_item(colorIn(root), "UIBlue", plist_new_string("0.5")); }},
        Forgery{"a component above one", "UIRed",
                [](plist_t root) { plist_dict_set_item(colorIn(root), "UIRed", plist_new_real(1.5)); }},
        Forgery{"a component below zero", "UIAlpha",
                [](plist_t root) { plist_dict_set_item(colorIn(root), "UIAlpha", plist_new_real(-0.5)); }},
        Forgery{"a component not a number", "UIRed",
                [](plist_t root) {
                    plist_dict_set_item(colorIn(root), "UIRed",
                                        plist_new_real(std::numeric_limits<double>::quiet_NaN()));
                }},
        Forgery{"an integer component above one", "UIRed",
                [](plist_t root) { plist_dict_set_item(colorIn(root), "UIRed", plist_new_uint(2)); }},
        Forgery{"a grey colour", "RGBA",
                [](plist_t root) {
                    plist_dict_set_item(colorIn(root), "UIColorComponentCount", plist_new_uint(2));
                }},
        Forgery{"another archiver", "archiver",
                [](plist_t root) { plist_dict_set_item(root, "$archiver", plist_new_string("NSArchiver")); }},
        Forgery{"another version", "version",
                [](plist_t root) { plist_dict_set_item(root, "$version", plist_new_uint(99999)); }},
        Forgery{"no $null first", "$null",
                [](plist_t root) {
                    plist_array_set_item(plist_dict_get_item(root, "$objects"), plist_new_string("null"), 0);
                }},
        Forgery{"absurdly many objects", "1003 objects",
                [](plist_t root) {
                    plist_t objects = plist_dict_get_item(root, "$objects");
                    for (int i = 0; i < 1000; ++i)
                        plist_array_append_item(objects, plist_new_string("$null"));
                }},
        Forgery{"no objects", "$objects is missing",
                [](plist_t root) { plist_dict_remove_item(root, "$objects"); }}),
    [](const testing::TestParamInfo<Forgery>& test) {
        std::string name;
        for (const char* c = test.param.description; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST(ColorArchive, RefusesDataThatIsNoArchiveAtAll) {
    auto valid = archivedColorData(kHalfTransparentOrange);
    char* xml = nullptr;
    std::uint32_t xmlLength = 0;
    plist_to_xml(parse(valid).get(), &xml, &xmlLength);
    const std::string asXml(xml, xmlLength);
    plist_to_xml_free(xml);
    PlistPtr array(plist_new_array(), plist_free);
    // An array whose one element is the array itself: a reader that follows references blindly never ends.
    const unsigned char selfContaining[] = {
        'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xA1, 0x00, 8,  // array, offsets
        0,   0,   0,   0,   0,   0,   1,   1,                   // trailer: offset and reference sizes
        0,   0,   0,   0,   0,   0,   0,   1,   0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10};

    for (objc::Ref<NSData> data : {
             objc::Ref<NSData>(),
             NSData::make(),
             NSData::make("garbage, not a property list"),
             NSData::make(asXml),  // the right content, but not in binary form
             NSData::make(valid->view().substr(0, valid->length() / 2)),  // cut short
             NSData::make("bplist00" + std::string(100 * 1024, '\0')),    // far too large
             binary(array.get()),  // a property list, but no keyed archive
             NSData::make(std::vector<std::uint8_t>(std::begin(selfContaining), std::end(selfContaining))),
         }) {
        std::string error;
        EXPECT_EQ(unarchivedColor(data, &error), std::nullopt);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
