#pragma once
// CSUserInfoHelper: the signed-in user's identity for the account page, read from the host's contact manager.
#include "platform/objc/runtime.h"

namespace zn {

objc::Class userInfoHelperClass();  // registers CSUserInfoHelper on first use

}  // namespace zn
