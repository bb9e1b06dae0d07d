#pragma once
// CSSongCoverURLProtocol: takes over the process's song-search requests, sends each on unchanged and
// writes the active song card into the service's JSON answer before the requester sees it.
#include <mutex>
#include <optional>
#include <string>

#include "platform/network/session.h"
#include "platform/network/url_protocol.h"

inline constexpr std::string_view kSongCoverHandledKey = "CSSongCoverProtocolHandledKey";
inline constexpr std::string_view kSongCoverOriginalParamsKey = "CSSongCoverOriginalParamsKey";

class CSSongCoverURLProtocol : public NSURLProtocol {
public:
    // Answers past this are passed on as the service sent them.
    static constexpr std::size_t kLargestRewrittenAnswer = 8 * 1024 * 1024;

    static objc::Class staticClass();

private:
    friend struct CSSongCoverURLProtocolMethods;

    std::mutex mutex_;
    objc::Ref<NSURLSessionDataTask> dataTask_;
    objc::Ref<NSOperationQueue> sessionDelegateQueue_;
    objc::Ref<NSHTTPURLResponse> response_;
    std::optional<std::string> receivedData_;
    bool passingThrough_ = false;  // the answer outgrew the cap and goes on chunk by chunk
    bool redirected_ = false;
};
