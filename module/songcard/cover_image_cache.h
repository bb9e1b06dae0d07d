#pragma once
// The editor's cover images by address: at most twelve, the oldest going first.
#include <string>

#include "platform/uikit/image.h"

namespace zn::songcard {

inline constexpr std::size_t kCoverCacheSize = 12;

objc::Ref<UIImage> cachedCover(const std::string& address);
void cacheCover(const std::string& address, UIImage* image);

}  // namespace zn::songcard
