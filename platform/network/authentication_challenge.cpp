/*
 * Registers the runtime classes behind server-trust challenges and builds their objects.
 * serverTrust makes a challenge whose SecTrust carries the same host, and forTrust wraps a trust
 * in a credential. Each staticClass builds its class as a root class once, on first call.
 */
#include "platform/network/authentication_challenge.h"

objc::Class SecTrust::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<SecTrust>("SecTrust", objc::rootClass()).get();
    return cls;
}

objc::Ref<SecTrust> SecTrust::make(std::string host) {
    auto trust = objc::make<SecTrust>(staticClass());
    trust->host_ = std::move(host);
    return trust;
}

objc::Class NSURLCredential::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<NSURLCredential>("NSURLCredential", objc::rootClass()).get();
    return cls;
}

objc::Ref<NSURLCredential> NSURLCredential::forTrust(SecTrust* trust) {
    auto credential = objc::make<NSURLCredential>(staticClass());
    credential->trust_ = trust;
    return credential;
}

objc::Class NSURLAuthenticationChallenge::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<NSURLAuthenticationChallenge>("NSURLAuthenticationChallenge", objc::rootClass())
            .get();
    return cls;
}

objc::Ref<NSURLAuthenticationChallenge> NSURLAuthenticationChallenge::serverTrust(std::string host,
                                                                                  int port) {
    auto challenge = objc::make<NSURLAuthenticationChallenge>(staticClass());
    // The trust must take its copy of the host before the host is moved into the challenge.
    // Swapping these lines would hand the trust a moved-from string.
    challenge->trust_ = SecTrust::make(host);
    challenge->host_ = std::move(host);
    challenge->port_ = port;
    return challenge;
}
