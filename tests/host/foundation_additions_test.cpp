#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/host.h"
#include "platform/foundation/foundation.h"

namespace host {
namespace {

using objc::Ref;
using Items = std::vector<std::pair<std::string, std::string>>;

Items itemsOf(const objc::Object* dictionary) {
    Items out;
    auto* d = objc::cast<NSDictionary>(const_cast<objc::Object*>(dictionary));
    if (!d) return out;
    for (const auto& [key, value] : d->entries()) out.emplace_back(*stringValue(key), *stringValue(value));
    return out;
}

struct DecodeCase {
    const char* name;
    const char* text;
    const char* separator;
    Items expected;
};

class Decoding : public ::testing::TestWithParam<DecodeCase> {
protected:
    Host app;
};

TEST_P(Decoding, SplitsAndPercentDecodesEachItem) {
    const DecodeCase& c = GetParam();
    Ref<> result = objc::send<Ref<>>(objc::getClass("WCBizUtil"), "dictionaryWithDecodedComponets:separator:",
                                     NSString::make(c.text).get(), NSString::make(c.separator).get());
    ASSERT_TRUE(objc::cast<NSDictionary>(result.get()));
    EXPECT_EQ(itemsOf(result), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WCBizUtil, Decoding,
    ::testing::Values(DecodeCase{"plain",
                                 "msgtype=1&channelid=1&sendid=100",
                                 "&",
                                 {{"msgtype", "1"}, {"channelid", "1"}, {"sendid", "100"}}},
                      DecodeCase{"encoded",
                                 "sign=a%2Bb%2Fc%3D&wish=%E6%81%AD%E5%96%9C",
                                 "&",
                                 {{"sign", "a+b/c="}, {"wish", "恭喜"}}},
                      DecodeCase{"equalsInValue", "k=a=b", "&", {{"k", "a=b"}}},
                      DecodeCase{"emptyItemsAndBareName", "&&flag&x=", "&", {{"flag", ""}, {"x", ""}}},
                      DecodeCase{"laterWins", "a=1&a=2", "&", {{"a", "2"}}},
                      DecodeCase{"brokenEncodingKeptRaw", "a=100%&b=%zz", "&", {{"a", "100%"}, {"b", "%zz"}}},
                      DecodeCase{"otherSeparator", "a=1;b=2", ";", {{"a", "1"}, {"b", "2"}}},
                      DecodeCase{"empty", "", "&", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(WCBizUtilInput, ThatIsNotTextGivesNothing) {
    Host app;
    Ref<> result = objc::send<Ref<>>(objc::getClass("WCBizUtil"),
                                     "dictionaryWithDecodedComponets:separator:", NSNumber::integer(5).get(),
                                     NSString::make("&").get());
    EXPECT_EQ(result, nullptr);
}

TEST(JSONDictionary, ReadsAnObjectAndNothingElse) {
    Host app;
    auto read = [](const char* text) { return objc::send<Ref<>>(NSString::make(text), "JSONDictionary"); };
    Ref<> good = read(R"({"hbStatus":4,"timingIdentifier":"abc"})");
    auto* d = objc::cast<NSDictionary>(good.get());
    ASSERT_TRUE(d);
    EXPECT_EQ(integerValueOf(d->objectForKey("hbStatus")), 4);
    EXPECT_EQ(stringValue(d->objectForKey("timingIdentifier")), "abc");
    for (const char* bad : {"", "not json", "[1,2]", "\"text\"", "{\"a\":", "<html></html>"})
        EXPECT_EQ(read(bad), nullptr) << bad;
}

TEST(StringForKey, GivesTextForStringsAndNumbersOnly) {
    Host app;
    auto d = NSDictionary::make({{NSString::make("s"), NSString::make("v")},
                                 {NSString::make("n"), NSNumber::integer(7)},
                                 {NSString::make("a"), NSArray::make()}});
    auto get = [&](const char* key) {
        return stringValue(objc::send<Ref<>>(d, "stringForKey:", NSString::make(key).get()));
    };
    EXPECT_EQ(get("s"), "v");
    EXPECT_EQ(get("n"), "7");
    EXPECT_EQ(get("a"), std::nullopt);
    EXPECT_EQ(get("missing"), std::nullopt);
}

}  // namespace
}  // namespace host
