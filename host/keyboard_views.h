#pragma once
// The keyboard's own input bar, which shows the app's logo unless asked to hide it for an accessory view.
#include "platform/uikit/image_view.h"

namespace host {

class WBMainInputView : public UIView {
public:
    static constexpr const char* kClassName = "WBMainInputView";
    static objc::Class staticClass();
    static objc::Ref<WBMainInputView> make(double width);

    UIImageView* logo() const { return logo_.get(); }

private:
    friend struct KeyboardViewMethods;
    objc::Ref<UIImageView> logo_;
};

}  // namespace host
