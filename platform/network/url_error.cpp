/*
 * Builds NSError objects in NSURLErrorDomain, each with a fixed description chosen by code, and
 * tests an error for one domain-and-code pair.
 */
#include "platform/network/url_error.h"

namespace network {
namespace {

std::string_view descriptionOf(NSURLErrorCode code) {
    switch (code) {
        // NSURLErrorBadURL and NSURLErrorUnsupportedURL share the same description.
        case NSURLErrorCancelled:
            return "cancelled";
        case NSURLErrorBadURL:
            return "unsupported URL";
        case NSURLErrorTimedOut:
            return "The request timed out.";
        case NSURLErrorUnsupportedURL:
            return "unsupported URL";
        case NSURLErrorCannotFindHost:
            return "A server with the specified hostname could not be found.";
        case NSURLErrorCannotConnectToHost:
            return "Could not connect to the server.";
        case NSURLErrorNetworkConnectionLost:
            return "The network connection was lost.";
        case NSURLErrorHTTPTooManyRedirects:
            return "too many HTTP redirects";
        case NSURLErrorBadServerResponse:
            return "The server returned an invalid response.";
        case NSURLErrorDataLengthExceedsMaximum:
            return "resource exceeds maximum size";
        case NSURLErrorSecureConnectionFailed:
            return "An SSL error has occurred and a secure connection to the server cannot be made.";
        case NSURLErrorServerCertificateUntrusted:
            return "The certificate for this server is invalid. You might be connecting to a server that is "
                   "pretending to be the server, which could put your confidential information at risk.";
        case NSURLErrorUnknown:
            break;
    }
    // NSURLErrorUnknown, and any value outside the listed codes, fall through to the generic text.
    return "An unknown error occurred.";
}

}  // namespace

objc::Ref<NSError> urlError(NSURLErrorCode code) {
    return NSError::make(NSURLErrorDomain, code, descriptionOf(code));
}

bool isURLError(const NSError* error, NSURLErrorCode code) {
    // A null error or an error without a domain never matches. The domain is compared by its UTF-8
    // text, so an error built elsewhere with the same domain string also matches.
    return error && error->code() == code && error->domain() && error->domain()->utf8() == NSURLErrorDomain;
}

}  // namespace network
