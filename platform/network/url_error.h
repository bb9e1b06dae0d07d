/*
 * The codes are negative values on a long-backed enum. urlError attaches the fixed description of
 * a code, and isURLError requires both the matching code and this exact domain text.
 */
#pragma once
// Errors of the loading system, in NSURLErrorDomain with the platform's codes and descriptions.
#include <string_view>

#include "platform/foundation/nserror.h"

inline constexpr std::string_view NSURLErrorDomain = "NSURLErrorDomain";

enum NSURLErrorCode : long {
    NSURLErrorUnknown = -1,
    NSURLErrorCancelled = -999,
    NSURLErrorBadURL = -1000,
    NSURLErrorTimedOut = -1001,
    NSURLErrorUnsupportedURL = -1002,
    NSURLErrorCannotFindHost = -1003,
    NSURLErrorCannotConnectToHost = -1004,
    NSURLErrorNetworkConnectionLost = -1005,
    NSURLErrorHTTPTooManyRedirects = -1007,
    NSURLErrorBadServerResponse = -1011,
    NSURLErrorDataLengthExceedsMaximum = -1103,
    NSURLErrorSecureConnectionFailed = -1200,
    NSURLErrorServerCertificateUntrusted = -1202,
};

namespace network {

objc::Ref<NSError> urlError(NSURLErrorCode code);
bool isURLError(const NSError* error, NSURLErrorCode code);

}  // namespace network
