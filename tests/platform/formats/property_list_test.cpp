#include <gtest/gtest.h>

#include <stdlib.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "platform/formats/property_list.h"
#include "platform/foundation/foundation.h"
#include "tests/platform/formats/binary_plist_builder.h"
#include "tests/platform/formats/typed_text.h"

using formats::PropertyListFormat;
using formats::ReadLimits;
using formats::readPropertyList;
using formats::writePropertyList;
using formats::testing::BinaryPlistBuilder;
using formats::testing::typedText;
using objc::Ref;
using namespace std::string_literals;

namespace {

Ref<> str(const char* text) {
    return NSString::make(text);
}

// One of every kind, nested, with the edges of each: sign and range of integers, non-ASCII text, every byte
// value, empty containers, a date before the reference date.
Ref<> everyKind() {
    std::vector<std::uint8_t> allBytes(256);
    for (int i = 0; i < 256; ++i) allBytes[i] = static_cast<std::uint8_t>(i);
    return NSDictionary::make({
        {str("text"), str("héllo, 世界 😀 <&> \"quoted\"")},
        {str("empty text"), str("")},
        {str("integers"), NSArray::make({NSNumber::integer(0), NSNumber::integer(-5),
                                         NSNumber::integer(std::numeric_limits<long long>::max()),
                                         NSNumber::integer(std::numeric_limits<long long>::min())})},
        {str("reals"), NSArray::make({NSNumber::real(0.5), NSNumber::real(-1e300), NSNumber::real(0.1)})},
        {str("booleans"), NSArray::make({NSNumber::boolean(true), NSNumber::boolean(false)})},
        {str("dates"), NSArray::make({NSDate::withTimeIntervalSince1970(NSDate::kReferenceDateOffset),
                                      NSDate::withTimeIntervalSince1970(1700000000),
                                      NSDate::withTimeIntervalSince1970(86400)})},
        {str("data"), NSData::make(allBytes)},
        {str("nested"),
         NSArray::make({NSDictionary::make({{str("deeper"), NSArray::make({NSArray::make()})}}),
                        NSDictionary::make()})},
    });
}

class PropertyListRoundTrip : public ::testing::TestWithParam<PropertyListFormat> {};

TEST_P(PropertyListRoundTrip, GivesBackTheSameValuesOfTheSameKinds) {
    Ref<> original = everyKind();
    formats::Result<std::string> bytes = writePropertyList(original, GetParam());
    ASSERT_TRUE(bytes) << bytes.error;
    formats::Result<Ref<>> read = readPropertyList(bytes.value);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(typedText(read.value), typedText(original));
}

TEST_P(PropertyListRoundTrip, ATopLevelLeafIsAPropertyListToo) {
    formats::Result<std::string> bytes = writePropertyList(str("alone"), GetParam());
    ASSERT_TRUE(bytes) << bytes.error;
    EXPECT_EQ(typedText(readPropertyList(bytes.value).value), "\"alone\"");
}

TEST_P(PropertyListRoundTrip, HoldsValuesBeyondTwoByteOffsets) {
    std::vector<objc::Ref<>> many;
    for (int i = 0; i < 70000; ++i) many.push_back(NSNumber::integer(i));
    Ref<> original = NSDictionary::make({{str("large"), NSData::make(std::string(70000, 'x'))},
                                         {str("many"), NSArray::make(std::move(many))}});
    formats::Result<std::string> bytes = writePropertyList(original, GetParam());
    ASSERT_TRUE(bytes) << bytes.error;
    formats::Result<Ref<>> read = readPropertyList(bytes.value);
    ASSERT_TRUE(read) << read.error;
    EXPECT_TRUE(isEqual(read.value, original));
}

INSTANTIATE_TEST_SUITE_P(Formats, PropertyListRoundTrip,
                         ::testing::Values(PropertyListFormat::xml, PropertyListFormat::binary),
                         [](const auto& param) {
                             return param.param == PropertyListFormat::xml ? "xml" : "binary";
                         });

TEST(PropertyListFormats, BinaryKeepsFractionsOfASecond) {
    Ref<> original = NSArray::make({NSDate::withTimeIntervalSince1970(NSDate::kReferenceDateOffset + 0.25),
                                    NSDate::withTimeIntervalSince1970(1700000000.125)});
    formats::Result<std::string> bytes = writePropertyList(original, PropertyListFormat::binary);
    ASSERT_TRUE(bytes) << bytes.error;
    EXPECT_EQ(typedText(readPropertyList(bytes.value).value), typedText(original));
}

TEST(PropertyListFormats, EachWriterWritesItsOwnFlavour) {
    EXPECT_TRUE(writePropertyList(everyKind(), PropertyListFormat::binary).value.starts_with("bplist00"));
    std::string xml = writePropertyList(everyKind(), PropertyListFormat::xml).value;
    EXPECT_TRUE(xml.starts_with("<?xml")) << xml;
    EXPECT_NE(xml.find("<key>text</key>"), std::string::npos) << xml;
}

TEST(PropertyListReading, ReadsXmlAsThePlatformWritesIt) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>mode1</key>
	<dict>
		<key>song_name</key>
		<string>Tom &amp; Jerry</string>
		<key>count</key>
		<integer>-12</integer>
		<key>ratio</key>
		<real>2.5</real>
		<key>on</key>
		<true/>
		<key>when</key>
		<date>2001-01-02T00:00:00Z</date>
		<key>blob</key>
		<data>AAEC/w==</data>
	</dict>
	<!-- a comment with <array> inside does not count -->
	<key>list</key>
	<array/>
</dict>
</plist>
)";
    formats::Result<Ref<>> read = readPropertyList(xml);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(typedText(read.value),
              "{\"mode1\": {\"song_name\": \"Tom & Jerry\", \"count\": int:-12, \"ratio\": real:2.5, \"on\": "
              "bool:YES, "
              "\"when\": date:978393600.000000, \"blob\": data:000102ff}, \"list\": []}");
}

TEST(PropertyListReading, ReadsAUidAsTheDictionaryTheXmlFlavourSpellsItWith) {
    BinaryPlistBuilder plist;
    plist.add(BinaryPlistBuilder::array({1, 2}));
    plist.add(BinaryPlistBuilder::uid(7));
    plist.add(BinaryPlistBuilder::ascii("$null"));
    formats::Result<Ref<>> read = readPropertyList(plist.bytes());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(typedText(read.value), "[{\"CF$UID\": int:7}, \"$null\"]");
}

// A two-byte binary string may hold U+0000, which no writer can write back.
TEST(PropertyListReading, CutsAStringAtANulSoThatWhatIsReadCanBeWrittenAgain) {
    BinaryPlistBuilder plist;
    plist.add(BinaryPlistBuilder::array({1}));
    plist.add(std::string("\x63\x00\x61\x00\x00\x00\x62", 7));  // UTF-16 "a", U+0000, "b"
    formats::Result<Ref<>> read = readPropertyList(plist.bytes());
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(typedText(read.value), "[\"a\"]");
    EXPECT_TRUE(writePropertyList(read.value.get(), PropertyListFormat::binary));
}

// A binary date is a double; one past 32-bit seconds, or one that is not a number, must still write back.
TEST(PropertyListReading, KeepsADateWithinWhatCanBeWrittenAgain) {
    for (double sinceReference : {-2147483648.5, 2147483647.9999999, std::nan("")}) {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(sinceReference);
        std::string encoded = "\x33";
        for (int shift = 56; shift >= 0; shift -= 8) encoded += static_cast<char>(bits >> shift & 0xFF);
        BinaryPlistBuilder plist;
        plist.add(BinaryPlistBuilder::array({1}));
        plist.add(encoded);
        formats::Result<Ref<>> read = readPropertyList(plist.bytes());
        ASSERT_TRUE(read) << read.error;
        EXPECT_TRUE(writePropertyList(read.value.get(), PropertyListFormat::binary)) << sinceReference;
    }
}

// libplist 2.2 aborts the process when it hands out a key with a NUL inside; such lists never reach it.
std::string binaryWithNulInKey() {
    BinaryPlistBuilder plist;
    plist.add(BinaryPlistBuilder::dictionary({1}, {2}));
    plist.add(BinaryPlistBuilder::ascii(std::string("a\0b", 3)));
    plist.add(BinaryPlistBuilder::ascii("value"));
    return plist.bytes();
}

TEST(PropertyListReading, RefusesMalformedInputWithAReason) {
    std::string binary = writePropertyList(everyKind(), PropertyListFormat::binary).value;
    const std::string cases[] = {
        "",
        "hello",
        "<plist version=\"1.0\"><string>unterminated</plist>",
        "<plist version=\"1.0\"><dict><key>a</key><string>b</string>",
        "<plist version=\"1.0\"><uid>1</uid></plist>",
        "<plist",
        "bplist00",
        "bplist00" + std::string(40, '\xff'),
        binary.substr(0, binary.size() - 1),
        binary.substr(0, binary.size() / 2),
        binaryWithNulInKey(),
        "<plist version=\"1.0\"><dict><key>a\0b</key><true/></dict></plist>"s,
    };
    for (const std::string& input : cases) {
        formats::Result<Ref<>> read = readPropertyList(input);
        EXPECT_FALSE(read) << "accepted: " << input.substr(0, 60) << " as " << typedText(read.value);
        EXPECT_FALSE(read.error.empty());
    }
}

TEST(PropertyListReading, RefusesEveryTruncationOfABinaryList) {
    std::string valid = writePropertyList(everyKind(), PropertyListFormat::binary).value;
    for (std::size_t length = 0; length < valid.size(); ++length)
        EXPECT_FALSE(readPropertyList(valid.substr(0, length)))
            << "accepted the first " << length << " bytes";
}

// Whatever a damaged file holds, reading it ends with a value or with a reason, never with a crash.
TEST(PropertyListReading, SurvivesEveryByteFlipOfAValidList) {
    for (PropertyListFormat format : {PropertyListFormat::binary, PropertyListFormat::xml}) {
        std::string valid = writePropertyList(everyKind(), format).value;
        for (std::size_t at = 0; at < valid.size(); ++at) {
            std::string damaged = valid;
            damaged[at] = static_cast<char>(~damaged[at]);
            formats::Result<Ref<>> read = readPropertyList(damaged);
            EXPECT_EQ(read.value != nullptr, static_cast<bool>(read)) << "byte " << at << ": " << read.error;
        }
    }
}

TEST(PropertyListReading, RefusesInputAboveTheSizeLimit) {
    std::string bytes = writePropertyList(everyKind(), PropertyListFormat::xml).value;
    ReadLimits limits;
    limits.maxBytes = bytes.size();
    EXPECT_TRUE(readPropertyList(bytes, limits));
    limits.maxBytes = bytes.size() - 1;
    formats::Result<Ref<>> read = readPropertyList(bytes, limits);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find("larger than"), std::string::npos) << read.error;
}

std::string nestedXmlArrays(int depth) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) xml += "<array>";
    xml += "<true/>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml + "</plist>";
}

std::string nestedBinaryArrays(int depth) {
    BinaryPlistBuilder plist;
    for (int i = 0; i + 1 < depth; ++i)
        plist.add(BinaryPlistBuilder::array({static_cast<std::uint32_t>(i + 1)}));
    plist.add(BinaryPlistBuilder::array({}));
    return plist.bytes();
}

TEST(PropertyListReading, RefusesNestingDeeperThanTheLimit) {
    ReadLimits limits;
    limits.maxDepth = 8;
    for (auto nested : {nestedXmlArrays, nestedBinaryArrays}) {
        formats::Result<Ref<>> atLimit = readPropertyList(nested(8), limits);
        EXPECT_TRUE(atLimit) << atLimit.error;
        formats::Result<Ref<>> beyond = readPropertyList(nested(9), limits);
        EXPECT_FALSE(beyond);
        EXPECT_NE(beyond.error.find("deeper than 8"), std::string::npos) << beyond.error;
        // Far beyond any stack: refused before anything recurses.
        EXPECT_FALSE(readPropertyList(nested(200000)));
    }
}

TEST(PropertyListReading, RefusesABinaryListThatRefersToItself) {
    BinaryPlistBuilder plist;
    plist.add(BinaryPlistBuilder::array({0}));
    EXPECT_FALSE(readPropertyList(plist.bytes()));
}

// Each level refers to the next one sixteen times: a few hundred bytes that would expand to 16^30 values.
TEST(PropertyListReading, RefusesABinaryListThatExpandsBeyondTheValueLimit) {
    BinaryPlistBuilder plist;
    constexpr std::uint32_t kLevels = 30;
    for (std::uint32_t level = 0; level < kLevels; ++level)
        plist.add(BinaryPlistBuilder::array(std::vector<std::uint32_t>(16, level + 1)));
    plist.add(BinaryPlistBuilder::ascii("lol"));
    formats::Result<Ref<>> read = readPropertyList(plist.bytes());
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find("more than"), std::string::npos) << read.error;
}

TEST(PropertyListReading, NeverReadsTheFileAnExternalEntityNames) {
    std::string folder = (std::filesystem::temp_directory_path() / "zn-formats-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    std::string secretFile = folder + "/secret.txt";
    std::ofstream(secretFile) << "TOP-SECRET-CONTENT";

    const std::string documents[] = {
        "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [ <!ENTITY secret SYSTEM \"file://" + secretFile +
            "\"> ]>\n<plist version=\"1.0\"><string>&secret;</string></plist>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE plist SYSTEM \"file://" + secretFile +
            "\" [ <!ENTITY % remote SYSTEM \"file://" + secretFile +
            "\"> %remote; ]>\n<plist version=\"1.0\"><true/></plist>",
    };
    for (const std::string& document : documents) {
        formats::Result<Ref<>> read = readPropertyList(document);
        EXPECT_FALSE(read) << typedText(read.value);
        EXPECT_EQ(read.error.find("TOP-SECRET"), std::string::npos) << read.error;
        EXPECT_EQ(typedText(read.value).find("TOP-SECRET"), std::string::npos);
    }
    std::filesystem::remove_all(folder);
}

TEST(PropertyListWriting, RefusesWhatHasNoPropertyListForm) {
    Ref<NSMutableArray> containsItself = NSMutableArray::make();
    containsItself->addObject(containsItself);
    struct Case {
        const char* what;
        Ref<> value;
        const char* reason;
    };
    const Case cases[] = {
        {"nil", nullptr, "nil"},
        {"null inside an array", NSArray::make({str("a"), NSNull::null()}), "NSNull"},
        {"a set", NSSet::make({str("a")}), "NSSet"},
        {"a number key", NSDictionary::make({{NSNumber::integer(1), str("one")}}), "key must be a string"},
        {"an unsigned integer beyond the signed range",
         NSNumber::make(NSNumber::Value(std::numeric_limits<unsigned long long>::max())), "signed 64-bit"},
        {"a NUL inside a string", NSString::make(std::string_view("a\0b", 3)), "NUL"},
        {"an array that contains itself", containsItself, "deeper than"},
    };
    for (const Case& c : cases) {
        for (PropertyListFormat format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
            formats::Result<std::string> written = writePropertyList(c.value, format);
            EXPECT_FALSE(written) << c.what;
            EXPECT_NE(written.error.find(c.reason), std::string::npos) << c.what << ": " << written.error;
        }
    }
    containsItself->removeAllObjects();  // breaks the cycle, so the array can go
}

}  // namespace
