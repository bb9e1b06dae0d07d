/*
 * These tests check the song-card answer helpers. rewriteAnswer writes a chosen card into a JSON
 * answer. coverFromAnswer picks a cover from an HTTP status, redirect location and body.
 * encodedQueryValue and searchTerm build the search query. Each test runs a table of cases, and
 * SCOPED_TRACE labels the case that fails.
 */
#include <gtest/gtest.h>

#include "module/songcard/answer_rewrite.h"
#include "module/songcard/song_card_resolution.h"
#include "platform/foundation/nsstring.h"

namespace {

using zn::songcard::SongCard;

// Only keys already in the answer are overwritten at the top level: title keys take the title,
// singer keys (including name) take the singer, and cover keys take the cover. A data dictionary
// also gains song_singer and cover. An empty title leaves title keys alone. Data that is not a
// dictionary is left as it is. A non-dictionary top level is returned unchanged. Input that is not
// JSON gives nullopt. Slashes come back escaped.
TEST(AnswerRewrite, WritesTheCardIntoTheKeysTheAnswerHas) {
    const SongCard card{"晴天", "周杰伦", "http://covers.test/q.jpg"};
    struct Case {
        const char* name;
        const char* answer;
        SongCard card;
        const char* rewritten;
    };
    const Case cases[] = {
        {"flat answer", R"({"code":200,"title":"x","singer":"y","cover":"z","cover2":"w","url":"u"})", card,
         R"({"code":200,"title":"晴天","singer":"周杰伦","cover":"http:\/\/covers.test\/q.jpg","cover2":"http:\/\/covers.test\/q.jpg","url":"u"})"},
        {"every title and singer key", R"({"songname":"a","song_name":"b","name":"c","song_singer":"d"})",
         card, R"({"songname":"晴天","song_name":"晴天","name":"周杰伦","song_singer":"周杰伦"})"},
        {"data only: filled, no title added on top", R"({"code":200,"data":{"song_name":"a"}})", card,
         R"({"code":200,"data":{"song_name":"晴天","song_singer":"周杰伦","cover":"http:\/\/covers.test\/q.jpg"}})"},
        {"an empty title leaves every title key",
         R"({"title":"keep","singer":"y","data":{"song_name":"keep"}})", SongCard{"", "周杰伦", ""},
         R"({"title":"keep","singer":"周杰伦","data":{"song_name":"keep","song_singer":"周杰伦"}})"},
        {"data that is not a dictionary", R"({"data":[1,2],"title":"x"})", card,
         R"({"data":[1,2],"title":"晴天"})"},
        {"a top level that is not a dictionary", R"([{"title":"x"}])", card, R"([{"title":"x"}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zn::songcard::rewriteAnswer(c.answer, c.card), c.rewritten);
    }
    EXPECT_EQ(zn::songcard::rewriteAnswer("<html></html>", card), std::nullopt);
}

// A 3xx status with a location gives that location, and a 301 without one gives nothing. A 200
// body is trimmed when it is plain text. In JSON, data wins over url, and a number in data becomes
// text, while a nested object, no known key, or broken JSON give nothing. A 404 body is returned
// as the text itself.
TEST(CoverAnswer, ReadsRedirectsJSONAndText) {
    struct Case {
        long status;
        std::optional<std::string> location;
        const char* body;
        std::optional<std::string> cover;
    };
    const Case cases[] = {
        {302, "http://covers.test/a.jpg", "", "http://covers.test/a.jpg"},
        {301, std::nullopt, "x", std::nullopt},
        {200, std::nullopt, "  http://covers.test/b.jpg \n", "http://covers.test/b.jpg"},
        {200, std::nullopt, R"({"data":"http://covers.test/c.jpg","url":"u"})", "http://covers.test/c.jpg"},
        {200, std::nullopt, R"({"url":"http://covers.test/d.jpg"})", "http://covers.test/d.jpg"},
        {200, std::nullopt, R"({"data":42})", "42"},
        {200, std::nullopt, R"({"data":{"x":1}})", std::nullopt},
        {200, std::nullopt, R"({"other":1})", std::nullopt},
        {200, std::nullopt, "{broken", std::nullopt},
        {404, std::nullopt, "not found", "not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(zn::songcard::coverFromAnswer(c.status, c.location, c.body), c.cover);
    }
}

// Space, &, = and + are percent-encoded, and so is each UTF-8 byte of the Chinese character. With
// no known key searchTerm gives nullopt. msg wins over name, and gm wins over both. resolvedCover
// with no parameters leaves an api: reference unchanged.
TEST(CoverAnswer, TheSearchTermIsEncodedStrictlyAndTakenInOrder) {
    EXPECT_EQ(zn::songcard::encodedQueryValue("Tom & Jerry=1+1 晴"), "Tom%20%26%20Jerry%3D1%2B1%20%E6%99%B4");
    auto params = NSMutableDictionary::make();
    EXPECT_EQ(zn::songcard::searchTerm(params), std::nullopt);
    params->setObject(NSString::make("by name"), "name");
    params->setObject(NSString::make("by msg"), "msg");
    EXPECT_EQ(zn::songcard::searchTerm(params), "by msg");
    params->setObject(NSString::make("by gm"), "gm");
    EXPECT_EQ(zn::songcard::searchTerm(params), "by gm");
    EXPECT_EQ(zn::songcard::resolvedCover("api:http://covers.test/api", nullptr),
              "api:http://covers.test/api")
        << "without a term the reference stays";
}

}  // namespace
