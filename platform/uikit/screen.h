#pragma once
// The device's one screen: its size, scale, and whether it is being captured (recorded or mirrored).
#include "platform/foundation/geometry.h"
#include "platform/objc/runtime.h"
#include "platform/uikit/geometry.h"

inline constexpr const char* UIScreenCapturedDidChangeNotification = "UIScreenCapturedDidChangeNotification";

class UIScreen : public objc::Object {
public:
    static objc::Class staticClass();
    static UIScreen* mainScreen();

    CGRect bounds() const { return objc::send<CGRect>(this, "bounds"); }
    double scale() const { return objc::send<double>(this, "scale"); }
    bool isCaptured() const { return objc::send<bool>(this, "isCaptured"); }
    // The notch and the home indicator of the phone it stands in for.
    UIEdgeInsets safeAreaInsets() const { return insets_; }

    // The device side: a recording starts or stops; observers hear of the change.
    void setCaptured(bool captured);

private:
    friend struct UIScreenMethods;
    UIScreen() = default;
    CGRect bounds_{{0, 0}, {390, 844}};
    double scale_ = 3;
    UIEdgeInsets insets_{47, 0, 34, 0};
    bool captured_ = false;
};
