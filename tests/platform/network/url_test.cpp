#include <gtest/gtest.h>

#include "platform/network/url.h"
#include "platform/network/url_components.h"

namespace {

TEST(URL, TakesApartWhatIsAURLAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool valid;
        const char* host;
        int port;
        const char* path;
        const char* query;
    };
    const Case cases[] = {
        {"https://songs.test/api/dg_wyymusic.php?gm=%E6%99%B4&n=1", true, "songs.test", -1,
         "/api/dg_wyymusic.php", "gm=%E6%99%B4&n=1"},
        {"http://127.0.0.1:8080", true, "127.0.0.1", 8080, "", nullptr},
        {"http://[::1]:81/x", true, "[::1]", 81, "/x", nullptr},
        {"mailto:someone@songs.test", true, nullptr, -1, "someone@songs.test", nullptr},
        {"http://songs.test/a b", false, nullptr, -1, "", nullptr},
        {"http://songs.test/晴天", false, nullptr, -1, "", nullptr},
        {"http://songs.test/%zz", false, nullptr, -1, "", nullptr},
        {"http://songs.test:99999/", false, nullptr, -1, "", nullptr},
        {"songs.test/api", false, nullptr, -1, "", nullptr},
        {"", false, nullptr, -1, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = NSURL::make(c.text);
        ASSERT_EQ(url != nullptr, c.valid);
        if (!c.valid) continue;
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->host(), c.host ? std::optional<std::string>(c.host) : std::nullopt);
        EXPECT_EQ(url->parts().port.value_or(-1), c.port);
        EXPECT_EQ(url->parts().path, c.path);
        EXPECT_EQ(url->query(), c.query ? std::optional<std::string>(c.query) : std::nullopt);
    }
}

TEST(URL, ReadsALocationAgainstTheAnsweredAddress) {
    auto base = NSURL::make("http://songs.test/api/v1/search.php?q=1");
    const std::pair<const char*, const char*> cases[] = {
        {"https://covers.test/a.jpg", "https://covers.test/a.jpg"},
        {"/root", "http://songs.test/root"},
        {"next.php?x=2", "http://songs.test/api/v1/next.php?x=2"},
        {"../v2/./search.php", "http://songs.test/api/v2/search.php"},
        {"//cdn.songs.test/c", "http://cdn.songs.test/c"},
        {"?page=2", "http://songs.test/api/v1/search.php?page=2"},
    };
    for (const auto& [reference, expected] : cases) {
        auto resolved = NSURL::make(reference, base);
        ASSERT_TRUE(resolved) << reference;
        EXPECT_EQ(resolved->absoluteString(), expected) << reference;
    }
}

TEST(URLComponents, QueryItemsAreDecodedAndTheSetterLeavesQuerySeparatorsAsTheyAre) {
    auto components = NSURLComponents::make("http://songs.test/s.php?gm=%E6%99%B4%20%E5%A4%A9&flag&msg=a+b");
    ASSERT_TRUE(components);
    const std::vector<NSURLQueryItem> expected{{"gm", "晴 天"}, {"flag", std::nullopt}, {"msg", "a+b"}};
    EXPECT_EQ(components->queryItems(), expected);

    components->setQueryItems({{"text", "Tom & Jerry=1+1 晴"}});
    EXPECT_EQ(components->string(), "http://songs.test/s.php?text=Tom%20&%20Jerry=1+1%20%E6%99%B4");
    EXPECT_EQ(components->queryItems().size(), 2u) << "an unescaped & splits the value";

    components->setPercentEncodedQueryItems({{"text", "Tom%20%26%20Jerry%3D1%2B1"}});
    EXPECT_EQ(components->queryItems(), (std::vector<NSURLQueryItem>{{"text", "Tom & Jerry=1+1"}}));
    ASSERT_TRUE(components->URL());
    EXPECT_EQ(components->URL()->absoluteString(), "http://songs.test/s.php?text=Tom%20%26%20Jerry%3D1%2B1");
}

}  // namespace
