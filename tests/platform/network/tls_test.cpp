#include <gtest/gtest.h>

#include "platform/foundation/nsblock.h"
#include "platform/network/authentication_challenge.h"
#include "platform/network/transfer_settings.h"
#include "tests/platform/network/load.h"
#include "tests/platform/network/song_routes.h"

namespace {

using namespace network_testing;
using testing_support::Certificate;
using testing_support::LoopbackServer;

// Secure loads reach a configured host name on loopback through a route, so the certificate is checked
// against the name, as on the real service.
class TlsTest : public ::testing::Test {
protected:
    TlsTest() { testing_support::trustTestAuthority(); }
    Outcome loadFrom(LoopbackServer& server, NSURLSession* session = NSURLSession::sharedSession()) {
        serveSongAnswers(server);
        network::routeHost("songs.test", server.address());
        return load("https://songs.test/flat", session);
    }
};

TEST_F(TlsTest, CertificatesAreVerifiedAgainstTheTrustedAuthorities) {
    LoopbackServer trusted(Certificate::trusted);
    Outcome fine = loadFrom(trusted);
    EXPECT_EQ(fine.errorCode(), 0);
    EXPECT_EQ(fine.body, kFlatAnswer);

    LoopbackServer stranger(Certificate::stranger);
    EXPECT_EQ(loadFrom(stranger).errorCode(), NSURLErrorServerCertificateUntrusted);
}

TEST_F(TlsTest, TheNameMustMatchTheCertificate) {
    LoopbackServer trusted(Certificate::trusted);
    serveSongAnswers(trusted);
    network::routeHost("elsewhere.test", trusted.address());
    EXPECT_EQ(load("https://elsewhere.test/flat").errorCode(), NSURLErrorServerCertificateUntrusted);
}

// A delegate answering the server-trust challenge decides how the certificate is treated.
struct TrustAnswer : objc::Object {
    long disposition = 1;
    bool withCredential = false;
    std::atomic<int> challenges{0};
    static void challenge(objc::Object* self, objc::SEL, objc::Object*, objc::Object* challenge,
                          objc::Object* handler) {
        auto& answer = *static_cast<TrustAnswer*>(self);
        ++answer.challenges;
        auto* asked = objc::cast<NSURLAuthenticationChallenge>(challenge);
        auto credential = answer.withCredential ? NSURLCredential::forTrust(asked->serverTrust()) : nullptr;
        invokeBlock(handler, answer.disposition, static_cast<objc::Object*>(credential.get()));
    }
    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<TrustAnswer>("TlsTestTrustAnswer", objc::rootClass())
                .method("URLSession:didReceiveChallenge:completionHandler:", challenge)
                .get();
        return cls;
    }
};

TEST_F(TlsTest, TheChallengeDelegateDecides) {
    struct Case {
        const char* name;
        long disposition;
        bool withCredential;
        long error;
    };
    const Case cases[] = {
        {"default handling verifies", 1, false, NSURLErrorServerCertificateUntrusted},
        {"cancelling fails the load", 2, false, NSURLErrorCancelled},
        {"a trust credential accepts the server", 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer stranger(Certificate::stranger);
        auto answer = objc::make<TrustAnswer>(TrustAnswer::staticClass());
        answer->disposition = c.disposition;
        answer->withCredential = c.withCredential;
        auto session = NSURLSession::make(NSURLSessionConfiguration::ephemeralSessionConfiguration(), answer);
        EXPECT_EQ(loadFrom(stranger, session).errorCode(), c.error);
        EXPECT_EQ(answer->challenges, 1);
        session->finishTasksAndInvalidate();
    }
}

}  // namespace
