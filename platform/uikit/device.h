#pragma once
// The device the app runs on: a phone unless the simulator or a test makes it a tablet. Screens anchor
// their action sheets to a view on a tablet, where sheets show as popovers.
#include <atomic>

#include "platform/objc/runtime.h"

enum class UIUserInterfaceIdiom : long { phone = 0, pad = 1 };

class UIDevice : public objc::Object {
public:
    static objc::Class staticClass();
    static UIDevice* currentDevice();

    UIUserInterfaceIdiom userInterfaceIdiom() const {
        return static_cast<UIUserInterfaceIdiom>(objc::send<long>(this, "userInterfaceIdiom"));
    }
    // The device side: which kind of device this is.
    void setUserInterfaceIdiom(UIUserInterfaceIdiom idiom) { idiom_ = static_cast<long>(idiom); }

private:
    friend struct UIDeviceMethods;
    std::atomic<long> idiom_{static_cast<long>(UIUserInterfaceIdiom::phone)};
};
