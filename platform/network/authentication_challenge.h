#pragma once
// Server-trust challenges: before a secure load, a session delegate may decide how the server's
// certificate is treated. The default handling verifies it against the trusted authorities.
#include <string>

#include "platform/objc/runtime.h"

enum class NSURLSessionAuthChallengeDisposition : long {
    useCredential = 0,
    performDefaultHandling = 1,
    cancelAuthenticationChallenge = 2,
    rejectProtectionSpace = 3,
};

inline constexpr const char* NSURLAuthenticationMethodServerTrust = "NSURLAuthenticationMethodServerTrust";

// The trust of one server: its host name, which the certificate must name.
class SecTrust : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<SecTrust> make(std::string host);
    const std::string& host() const { return host_; }

private:
    std::string host_;
};

class NSURLCredential : public objc::Object {
public:
    static objc::Class staticClass();
    // credentialForTrust:: using it accepts the server as its trust stands, checked or not.
    static objc::Ref<NSURLCredential> forTrust(SecTrust* trust);
    SecTrust* trust() const { return trust_.get(); }

private:
    objc::Ref<SecTrust> trust_;
};

class NSURLAuthenticationChallenge : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<NSURLAuthenticationChallenge> serverTrust(std::string host, int port);

    const std::string& host() const { return host_; }
    int port() const { return port_; }
    std::string authenticationMethod() const { return NSURLAuthenticationMethodServerTrust; }
    SecTrust* serverTrust() const { return trust_.get(); }

private:
    std::string host_;
    int port_ = 0;
    objc::Ref<SecTrust> trust_;
};
