#include "platform/foundation/nsblock.h"

objc::Class NSBlock::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSBlock>("NSBlock", objc::rootClass()).get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registered = NSBlock::staticClass();
}  // namespace
