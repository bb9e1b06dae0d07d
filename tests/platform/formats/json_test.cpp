#include <gtest/gtest.h>

#include <string>

#include "platform/formats/json.h"
#include "platform/foundation/foundation.h"
#include "tests/platform/formats/typed_text.h"

using formats::JSONDictionary;
using formats::JSONReadingOptions;
using formats::readJSON;
using formats::ReadLimits;
using formats::writeJSON;
using formats::testing::typedText;
using objc::Ref;

namespace {

Ref<> str(const char* text) {
    return NSString::make(text);
}

struct Reading {
    const char* text;
    const char* value;  // typedText of what it reads as
};

const Reading kReadings[] = {
    {R"({"a":1})", R"({"a": int:1})"},
    {" [ 1 , -3 , 2.5 , 1.0 , 1e2 , true , false , null ] ",
     "[int:1, int:-3, real:2.5, real:1, real:100, bool:YES, bool:NO, null]"},
    {"[9223372036854775807, -9223372036854775808, 18446744073709551615]",
     "[int:9223372036854775807, int:-9223372036854775808, uint:18446744073709551615]"},
    {R"(["\u00e9\ud83d\ude00", "é😀"])", R"(["é😀", "é😀"])"},
    {R"(["a\/b", "tab\tnl\nq\"b\\", "\u0001"])", "[\"a/b\", \"tab\tnl\nq\"b\\\", \"\x01\"]"},
    {R"({"b":{"c":[]},"a":{}})", R"({"b": {"c": []}, "a": {}})"},
    {R"({"k":1,"k":2})", R"({"k": int:2})"},
};

TEST(JSONReading, ReadsEachKindAsThePlatformDoes) {
    for (const Reading& reading : kReadings) {
        formats::Result<Ref<>> read = readJSON(reading.text);
        ASSERT_TRUE(read) << reading.text << ": " << read.error;
        EXPECT_EQ(typedText(read.value), reading.value) << reading.text;
    }
}

TEST(JSONReading, CountsStringLengthsInUTF16Units) {
    Ref<> read = readJSON(R"(["\ud83d\ude00"])").value;
    auto* array = objc::cast<NSArray>(read.get());
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(objc::cast<NSString>(array->objectAtIndex(0))->length(), 2u);
}

TEST(JSONReading, RefusesInvalidTextWithAReason) {
    const std::string cases[] = {"",           "{",          "[1,]",  "{'a':1}", "[1] x",
                                 R"(["\x"])",  "[01]",       "[NaN]", "{1:2}",   "[\"\xff\"]",
                                 "[\"a\nb\"]", "/* c */ []", "tru",   "[1 2]"};
    for (const std::string& text : cases) {
        formats::Result<Ref<>> read = readJSON(text);
        EXPECT_FALSE(read) << text << " read as " << typedText(read.value);
        EXPECT_NE(read.error.find("JSON"), std::string::npos) << text << ": " << read.error;
    }
}

TEST(JSONReading, TakesALeafAtTheTopOnlyWhenFragmentsAreAllowed) {
    JSONReadingOptions fragments;
    fragments.fragmentsAllowed = true;
    for (const char* text : {"3", "\"text\"", "null", "true"}) {
        EXPECT_FALSE(readJSON(text)) << text;
        EXPECT_TRUE(readJSON(text, fragments)) << text;
    }
    EXPECT_EQ(typedText(readJSON("-0.5", fragments).value), "real:-0.5");
}

TEST(JSONReading, MakesEveryContainerMutableOnRequestAndNoneOtherwise) {
    const char* text = R"({"list":[{"inner":[1]}],"name":"n"})";
    EXPECT_EQ(typedText(readJSON(text).value), R"({"list": [{"inner": [int:1]}], "name": "n"})");

    JSONReadingOptions mutableContainers;
    mutableContainers.mutableContainers = true;
    Ref<> read = readJSON(text, mutableContainers).value;
    EXPECT_EQ(typedText(read), R"(mutable{"list": mutable[mutable{"inner": mutable[int:1]}], "name": "n"})");

    auto* dictionary = objc::cast<NSMutableDictionary>(read.get());
    ASSERT_NE(dictionary, nullptr);
    dictionary->setObject(str("added"), "new");
    EXPECT_EQ(dictionary->count(), 3u);
}

TEST(JSONReading, RefusesNestingDeeperThanTheLimit) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    ReadLimits limits;
    limits.maxDepth = 4;
    EXPECT_TRUE(readJSON(nested(4), {}, limits));
    formats::Result<Ref<>> beyond = readJSON(nested(5), {}, limits);
    EXPECT_FALSE(beyond);
    EXPECT_NE(beyond.error.find("deeper than 4"), std::string::npos) << beyond.error;
    EXPECT_FALSE(readJSON(nested(1'000'000)));
}

TEST(JSONReading, RefusesTextAboveTheSizeOrValueLimit) {
    ReadLimits limits;
    limits.maxBytes = 8;
    EXPECT_TRUE(readJSON("[1,2,3]", {}, limits));
    EXPECT_FALSE(readJSON("[1,2,3,4]", {}, limits));

    limits = {};
    limits.maxValues = 4;  // the array and three numbers
    EXPECT_TRUE(readJSON("[1,2,3]", {}, limits));
    EXPECT_FALSE(readJSON("[1,2,3,4]", {}, limits));
}

struct Writing {
    Ref<> value;
    const char* text;
};

TEST(JSONWriting, WritesCompactlyWithThePlatformsEscapes) {
    const Writing cases[] = {
        {NSDictionary::make({{str("b"), NSNumber::integer(1)}, {str("a"), NSArray::make()}}),
         R"({"b":1,"a":[]})"},
        {NSArray::make({NSNumber::boolean(true), NSNumber::boolean(false), NSNull::null()}),
         "[true,false,null]"},
        {NSArray::make({NSNumber::real(1.0), NSNumber::real(-2.0), NSNumber::real(0.5), NSNumber::real(0.1),
                        NSNumber::integer(-7)}),
         "[1,-2,0.5,0.1,-7]"},
        {NSArray::make({NSNumber::make(NSNumber::Value(18446744073709551615ull))}), "[18446744073709551615]"},
        {NSArray::make({str("http://x/y")}), R"(["http:\/\/x\/y"])"},
        {NSDictionary::make({{str("a/b"), str("")}}), R"({"a\/b":""})"},
        {NSArray::make({str("é😀"), str("q\"b\\\n\t\x01")}), R"(["é😀","q\"b\\\n\t\u0001"])"},
        {NSArray::make({NSMutableArray::make({NSMutableString::make("m")})}), R"([["m"]])"},
    };
    for (const Writing& c : cases) {
        formats::Result<std::string> written = writeJSON(c.value);
        ASSERT_TRUE(written) << c.text << ": " << written.error;
        EXPECT_EQ(written.value, c.text);
    }
}

TEST(JSONWriting, WhatItWritesReadsBackTheSame) {
    const char* text = R"({"list":[1,-2.5,"x\/y",true,null,{"deep":["é"]}],"n":18446744073709551615})";
    formats::Result<Ref<>> read = readJSON(text);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(writeJSON(read.value).value, text);
}

TEST(JSONWriting, RefusesWhatHasNoJSONForm) {
    Ref<NSMutableArray> containsItself = NSMutableArray::make();
    containsItself->addObject(containsItself);
    const Writing cases[] = {
        {NSArray::make({NSDate::now()}), "NSDate"},
        {NSArray::make({NSData::make("x")}), "NSData"},
        {NSArray::make({NSNumber::real(std::numeric_limits<double>::quiet_NaN())}), "no form"},
        {NSArray::make({NSNumber::real(std::numeric_limits<double>::infinity())}), "no form"},
        {NSDictionary::make({{NSNumber::integer(1), str("one")}}), "key must be a string"},
        {containsItself, "deeper than"},
        {nullptr, "nil"},
    };
    for (const Writing& c : cases) {
        formats::Result<std::string> written = writeJSON(c.value);
        EXPECT_FALSE(written) << written.value;
        EXPECT_NE(written.error.find(c.text), std::string::npos) << written.error;
    }
    containsItself->removeAllObjects();
}

TEST(JSONDictionaryHelper, GivesTheObjectOrNothing) {
    Ref<NSDictionary> dictionary = JSONDictionary(R"({"receiveStatus":2,"timingIdentifier":"t1"})");
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(typedText(dictionary), R"({"receiveStatus": int:2, "timingIdentifier": "t1"})");
    for (const char* notAnObject : {"[1]", "3", "\"{}\"", "{", "", "null"})
        EXPECT_EQ(JSONDictionary(notAnObject), nullptr) << notAnObject;
}

}  // namespace
