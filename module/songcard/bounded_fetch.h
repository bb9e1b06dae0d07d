#pragma once
// The helper loads of a rewrite (the title from the web, the cover from an API): each waits at most
// kHelperWait on the platform clock, gathers at most kLargestBody, and does not follow redirects, which
// come back as the answer.
#include <functional>
#include <optional>
#include <string>

#include "platform/network/session.h"

namespace zn::songcard {

inline constexpr double kHelperWait = 10;
inline constexpr std::size_t kLargestBody = 8 * 1024 * 1024;

struct FetchedAnswer {
    objc::Ref<NSHTTPURLResponse> response;
    std::string body;
};

// Nothing on a transport failure, past the wait or past the size. Redirects are not followed.
std::optional<FetchedAnswer> fetchBounded(NSURLRequest* request, NSURLSessionConfiguration* configuration);

// The same without waiting: `done` runs on the load's own queue, once, with the answer or nothing (also
// when the task is cancelled).
using FetchDone = std::function<void(std::optional<FetchedAnswer>)>;
objc::Ref<NSURLSessionDataTask> startBoundedFetch(NSURLRequest* request,
                                                  NSURLSessionConfiguration* configuration,
                                                  bool followRedirects, FetchDone done);

}  // namespace zn::songcard
