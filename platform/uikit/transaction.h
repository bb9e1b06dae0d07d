#pragma once
// CATransaction: groups layer changes. Nothing here animates on its own, so what a transaction carries is its
// nesting and whether implicit animations are off inside it; both are readable for tests.
#include "platform/objc/runtime.h"

class CATransaction : public objc::Object {
public:
    static objc::Class staticClass();
    // The class operations of the same names.
    static void begin() { objc::send<void>(staticClass(), "begin"); }
    static void commit() { objc::send<void>(staticClass(), "commit"); }
    static void setDisableActions(bool off) { objc::send<void>(staticClass(), "setDisableActions:", off); }
    static bool disableActions() { return objc::send<bool>(staticClass(), "disableActions"); }
    // How many transactions are open on this thread.
    static int depth();
};
