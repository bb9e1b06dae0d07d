#pragma once
// WCPLFuncService: small screen and date helpers of the red-envelope pages, offered as class methods, and the
// two date patterns they use, exported for other code in the process.
#include <string_view>

#include "module/core/export.h"
#include "platform/foundation/nsdata.h"
#include "platform/foundation/nsstring.h"

extern "C" ZN_EXPORT NSString* const WCPLShortDateFormat;  // "yyyy-MM-dd"
extern "C" ZN_EXPORT NSString* const WCPLLongDateFormat;   // "yyyy-MM-dd HH:mm:ss"

namespace zn::func_service {

// The main screen's size in points; 0 where there is no screen.
double screenWidth();
double screenHeight();
// The date in the local time zone by a Unicode pattern; nothing for a pattern the formatter cannot use.
objc::Ref<NSString> stringFromDate(const NSDate* date, std::string_view pattern);

}  // namespace zn::func_service
