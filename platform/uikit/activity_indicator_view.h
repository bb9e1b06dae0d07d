#pragma once
// The spinning indicator of a screen that is busy: it shows while it animates and, by default, hides when
// it stops.
#include "platform/uikit/view.h"

enum class UIActivityIndicatorViewStyle : long { medium = 100, large = 101 };

class UIActivityIndicatorView : public UIView {
public:
    static objc::Class staticClass();
    // initWithActivityIndicatorStyle:; hidden until it starts.
    static objc::Ref<UIActivityIndicatorView> make(
        UIActivityIndicatorViewStyle style = UIActivityIndicatorViewStyle::large);

    void startAnimating() { objc::send<void>(this, "startAnimating"); }
    void stopAnimating() { objc::send<void>(this, "stopAnimating"); }
    bool isAnimating() const { return objc::send<bool>(this, "isAnimating"); }
    bool hidesWhenStopped() const { return objc::send<bool>(this, "hidesWhenStopped"); }
    void setHidesWhenStopped(bool hides) { objc::send<void>(this, "setHidesWhenStopped:", hides); }

private:
    friend struct UIActivityIndicatorViewMethods;
    long style_ = static_cast<long>(UIActivityIndicatorViewStyle::large);
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
};
