#pragma once
// CSSessionConfiguration: makes every session configuration of the process offer CSSongCoverURLProtocol,
// by exchanging the configuration class's protocolClasses getter with its own.
#include "platform/objc/runtime.h"

class CSSessionConfiguration : public objc::Object {
public:
    static objc::Class staticClass();
    // The one shared object, made once.
    static CSSessionConfiguration* shared();

    bool isSwizzle() const { return isSwizzle_; }
    // Sets isSwizzle and exchanges the getters of the platform's configuration class, when there is one.
    void load();

private:
    bool isSwizzle_ = false;
};

namespace zn::songcard {

// The shared object's load, unless it ran before.
void patchSessionConfigurations();

}  // namespace zn::songcard
