#pragma once
// How navigation bars look: an appearance object per bar state (standard, scroll edge, compact), the bar's
// style, and the status bar style a controller prefers. Nothing is drawn; a test reads each back.
#include "platform/foundation/nsdictionary.h"
#include "platform/uikit/color.h"
#include "platform/uikit/navigation_bar.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/view_controller.h"

enum class UIBarStyle : long { normal = 0, black = 1 };
enum class UIStatusBarStyle : long { normal = 0, lightContent = 1, darkContent = 3 };

class UINavigationBarAppearance : public objc::Object {
public:
    static objc::Class staticClass();
    // new: configured with the default (translucent) background.
    static objc::Ref<UINavigationBarAppearance> make();

    void configureWithOpaqueBackground() { objc::send<void>(this, "configureWithOpaqueBackground"); }
    void configureWithDefaultBackground() { objc::send<void>(this, "configureWithDefaultBackground"); }
    bool isOpaque() const { return opaque_; }
    objc::Ref<UIColor> backgroundColor() const {
        return objc::send<objc::Ref<UIColor>>(this, "backgroundColor");
    }
    void setBackgroundColor(UIColor* c) { objc::send<void(objc::id)>(this, "setBackgroundColor:", c); }
    // Keys as the platform's attributed text names them ("NSColor").
    objc::Ref<NSDictionary> titleTextAttributes() const {
        return objc::send<objc::Ref<NSDictionary>>(this, "titleTextAttributes");
    }
    void setTitleTextAttributes(NSDictionary* a) {
        objc::send<void(objc::id)>(this, "setTitleTextAttributes:", a);
    }

private:
    friend struct UINavigationBarAppearanceMethods;
    bool opaque_ = false;
    objc::Ref<UIColor> backgroundColor_;
    objc::Ref<NSDictionary> titleTextAttributes_;
};

// UINavigationBar's appearances and style, held on the bar: standardAppearance is never nil (a default one
// until set), scrollEdgeAppearance and compactAppearance are nil until set.
namespace uikit {
objc::Ref<UINavigationBarAppearance> standardAppearance(const UINavigationBar* bar);
objc::Ref<UINavigationBarAppearance> scrollEdgeAppearance(const UINavigationBar* bar);
objc::Ref<UINavigationBarAppearance> compactAppearance(const UINavigationBar* bar);
UIBarStyle barStyle(const UINavigationBar* bar);
UIStatusBarStyle preferredStatusBarStyle(const UIViewController* controller);
}  // namespace uikit
