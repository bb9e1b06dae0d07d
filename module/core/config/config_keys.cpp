#include "module/core/config/config_keys.h"

namespace {
NSString* immortal(const char* key) {
    return NSString::make(key).leak();
}
}  // namespace

#define ZN_DEFINE_CONFIG_KEY(constant, key) NSString* const constant = immortal(key);
ZN_CONFIG_KEYS(ZN_DEFINE_CONFIG_KEY)
#undef ZN_DEFINE_CONFIG_KEY
