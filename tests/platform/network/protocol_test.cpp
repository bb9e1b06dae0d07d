/*
 * Tests URL protocol classes built at runtime. CannedProtocol answers requests for the host
 * canned.test itself: canInit accepts a request only while it lacks the "taken" property, and
 * canonical returns a copy carrying it. startLoading then reports a 200 text response whose body
 * tells whether the request being loaded was marked. Registered globally, the class serves the
 * shared session but not a session made from its own configuration; listed in a configuration, it
 * serves sessions made from that.
 */
#include <gtest/gtest.h>

#include "platform/foundation/nsnumber.h"
#include "platform/foundation/nsstring.h"
#include "platform/network/url_protocol.h"
#include "tests/platform/network/load.h"
#include "tests/platform/network/song_routes.h"

namespace {

using namespace network_testing;

// Takes requests to "canned.test" and answers them itself, marking what it took.
struct CannedProtocol : NSURLProtocol {
    // Returns false for any request already carrying "taken", so once canonical has marked a
    // request this check no longer accepts it.
    static bool canInit(objc::Object*, objc::SEL, objc::Object* request) {
        auto* typed = objc::cast<NSURLRequest>(request);
        return typed->URL()->host() == "canned.test" && !NSURLProtocol::propertyForKey("taken", typed);
    }
    static objc::Ref<> canonical(objc::Object*, objc::SEL, objc::Object* request) {
        // Marks a mutable copy, leaving the request it was given without the property.
        auto marked = objc::cast<NSURLRequest>(request)->mutableCopy();
        NSURLProtocol::setProperty(NSNumber::boolean(true), "taken", marked);
        return marked;
    }
    static void startLoading(objc::Object* self, objc::SEL) {
        auto* protocol = static_cast<CannedProtocol*>(self);
        auto* client = protocol->client();
        // A body of "canned, marked" shows the request being loaded is the canonical copy, not the
        // one the test made.
        const bool marked = boolValueOf(NSURLProtocol::propertyForKey("taken", protocol->request()).get());
        auto response =
            NSHTTPURLResponse::make(protocol->request()->URL(), 200, {{"Content-Type", "text/plain"}});
        // Reports to the client by selector name in the order a load expects: the response, then
        // the data, then the finish.
        objc::send<void(objc::id, objc::id, long)>(
            client, "URLProtocol:didReceiveResponse:cacheStoragePolicy:", self, response.get(), 0L);
        objc::send<void(objc::id, objc::id)>(client, "URLProtocol:didLoadData:", self,
                                             NSData::make(marked ? "canned, marked" : "canned").get());
        objc::send<void(objc::id)>(client, "URLProtocolDidFinishLoading:", self);
    }
    static objc::Class staticClass() {
        // The class is built once, on first use, as a subclass of NSURLProtocol with the three
        // functions bound to their selectors; later calls return the same class.
        static const objc::Class cls =
            objc::ClassBuilder<CannedProtocol>("CannedProtocol", NSURLProtocol::staticClass())
                .classMethod("canInitWithRequest:", canInit)
                .classMethod("canonicalRequestForRequest:", canonical)
                .method("startLoading", startLoading)
                .get();
        return cls;
    }
};

TEST(Protocol, ARegisteredClassTakesLoadsOfTheSharedSessionOnly) {
    ASSERT_TRUE(NSURLProtocol::registerClass(CannedProtocol::staticClass()));
    // A class that does not derive from NSURLProtocol is refused.
    EXPECT_FALSE(NSURLProtocol::registerClass(NSString::staticClass()));

    Outcome shared = load("http://canned.test/song");
    EXPECT_EQ(shared.status, 200);
    EXPECT_EQ(shared.body, "canned, marked");

    auto own = NSURLSession::make(NSURLSessionConfiguration::defaultSessionConfiguration());
    // A session made from its own default configuration does not consult the globally registered
    // class, so canned.test goes to a real host lookup and fails.
    EXPECT_EQ(load("http://canned.test/song", own).errorCode(), NSURLErrorCannotFindHost);
}

TEST(Protocol, AConfigurationOffersItsProtocolClasses) {
    auto configuration = NSURLSessionConfiguration::ephemeralSessionConfiguration();
    configuration->setProtocolClasses(NSArray::make({objc::Ref<>(CannedProtocol::staticClass())}));
    auto session = NSURLSession::make(configuration);
    EXPECT_EQ(load("http://canned.test/song", session).body, "canned, marked");

    testing_support::LoopbackServer server;
    serveSongAnswers(server);
    // Requests the listed class declines fall through to ordinary HTTP loading from the loopback
    // server.
    EXPECT_EQ(load(server.origin() + "/flat", session).body, kFlatAnswer) << "other hosts load over HTTP";
}

TEST(Protocol, PropertiesTravelWithCopiesOfTheRequest) {
    auto request = NSMutableURLRequest::make(NSURL::make("http://songs.test/"));
    NSURLProtocol::setProperty(NSString::make("v"), "k", request);
    // The copy is taken while the property is set; removing it from the original afterwards must
    // leave the copy's value in place.
    auto copied = request->copy();
    EXPECT_EQ(stringValue(NSURLProtocol::propertyForKey("k", copied)), "v");
    NSURLProtocol::removeProperty("k", request);
    EXPECT_FALSE(NSURLProtocol::propertyForKey("k", request));
    EXPECT_TRUE(NSURLProtocol::propertyForKey("k", copied)) << "the copy keeps its own";
}

}  // namespace
