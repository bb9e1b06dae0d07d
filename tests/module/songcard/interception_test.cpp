#include <gtest/gtest.h>

#include "module/songcard/song_card_file.h"
#include "module/songcard/song_cover_url_protocol.h"
#include "module/songcard/song_endpoints.h"
#include "platform/foundation/nsnumber.h"
#include "platform/foundation/nsstring.h"

namespace {

bool taken(std::string_view url, bool marked = false) {
    auto request = NSMutableURLRequest::make(NSURL::make(url));
    if (marked) NSURLProtocol::setProperty(NSNumber::boolean(true), kSongCoverHandledKey, request);
    return objc::send<bool(objc::id)>(CSSongCoverURLProtocol::staticClass(),
                                      "canInitWithRequest:", request.get());
}

TEST(Interception, TakesHttpRequestsHoldingAMarkerAndNothingElse) {
    const std::string& marker = zn::songcard::endpointMarkers()[1];
    const std::string& wholeHost = zn::songcard::endpointMarkers()[14];
    struct Case {
        std::string url;
        bool marked;
        bool taken;
    };
    const Case cases[] = {
        {"https://" + marker + "?gm=x", false, true},
        {"http://" + wholeHost + "/search?name=x", false, true},
        {"http://other.example/proxy?to=" + marker, false, true},  // a marker inside the query counts
        {"ftp://" + marker, false, false},
        {"HTTP://" + marker, false, false},  // the scheme must be exactly "http"
        {"https://" + marker, true, false},  // already handled
        {"https://other.example/api/dg_wyymusic.php", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(taken(c.url, c.marked), c.taken);
    }
}

TEST(Interception, TheCanonicalRequestIsMarkedAndKeepsTheSearchItems) {
    auto request = NSMutableURLRequest::make(NSURL::make("https://" + zn::songcard::endpointMarkers()[0] +
                                                         "?msg=a&gm=%E6%99%B4&gm=%E5%A4%A9&n=1"));
    request->setHTTPMethod("POST");
    request->setValueForHTTPHeaderField("1", "X-Song");
    auto canonical = objc::cast<NSURLRequest>(objc::send<objc::Ref<>(objc::id)>(
        CSSongCoverURLProtocol::staticClass(), "canonicalRequestForRequest:", request.get()));
    ASSERT_TRUE(canonical);
    EXPECT_EQ(canonical->URL()->absoluteString(), request->URL()->absoluteString());
    EXPECT_EQ(canonical->HTTPMethod(), "POST");
    EXPECT_EQ(canonical->valueForHTTPHeaderField("x-song"), "1");
    EXPECT_TRUE(boolValueOf(NSURLProtocol::propertyForKey(kSongCoverHandledKey, canonical).get()));
    auto params =
        objc::cast<NSDictionary>(NSURLProtocol::propertyForKey(kSongCoverOriginalParamsKey, canonical));
    ASSERT_TRUE(params);
    EXPECT_EQ(params->count(), 2u);
    EXPECT_EQ(stringValue(params->objectForKey("gm")), "天") << "a later item of the same name wins";
    EXPECT_EQ(stringValue(params->objectForKey("msg")), "a");

    auto plain = NSMutableURLRequest::make(NSURL::make("https://" + zn::songcard::endpointMarkers()[0]));
    auto plainCanonical = objc::cast<NSURLRequest>(objc::send<objc::Ref<>(objc::id)>(
        CSSongCoverURLProtocol::staticClass(), "canonicalRequestForRequest:", plain.get()));
    EXPECT_FALSE(NSURLProtocol::propertyForKey(kSongCoverOriginalParamsKey, plainCanonical));
}

TEST(Interception, ProfileIndexMapping) {
    const std::pair<long long, const char*> cases[] = {{0, "mode1"}, {1, "mode2"}, {2, "mode3"},
                                                       {3, "mode1"}, {5, "mode1"}, {-1, "mode1"}};
    for (const auto& [stored, key] : cases)
        EXPECT_EQ(zn::songcard::profileKey(zn::songcard::profileIndexFor(stored)), key) << stored;
}

TEST(Interception, FifteenMarkersInTheirOrder) {
    const auto& markers = zn::songcard::endpointMarkers();
    EXPECT_TRUE(markers[0].ends_with("/api/dg_shenmiMusic_SQ.php"));
    EXPECT_TRUE(markers[12].ends_with("/qq.php"));
    EXPECT_EQ(markers[13].find('/'), std::string::npos);
    EXPECT_EQ(markers[14].find('/'), std::string::npos);
    EXPECT_EQ(markers[1].substr(0, markers[1].find('/')), markers[3].substr(0, markers[3].find('/')))
        << "entries that share a letter share a host";
}

}  // namespace
