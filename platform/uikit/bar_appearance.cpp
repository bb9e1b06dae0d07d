#include "platform/uikit/bar_appearance.h"

#include "platform/foundation/nsnumber.h"
#include "platform/uikit/accessor.h"

struct UINavigationBarAppearanceMethods {
    static UINavigationBarAppearance* self_(objc::Object* self) {
        return static_cast<UINavigationBarAppearance*>(self);
    }
    static objc::Ref<> init(objc::Object* self, objc::SEL) {
        objc::send<void>(self, "configureWithDefaultBackground");
        return objc::Ref<>(self);
    }
    static void configureOpaque(objc::Object* self, objc::SEL) {
        self_(self)->opaque_ = true;
        self_(self)->backgroundColor_ = UIColor::named("systemBackgroundColor");
    }
    static void configureDefault(objc::Object* self, objc::SEL) {
        self_(self)->opaque_ = false;
        self_(self)->backgroundColor_ = nullptr;
    }

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<UINavigationBarAppearance> b("UINavigationBarAppearance", objc::rootClass());
        addAccessors<&UINavigationBarAppearance::backgroundColor_>(b, "backgroundColor",
                                                                   "setBackgroundColor:");
        addAccessors<&UINavigationBarAppearance::titleTextAttributes_>(b, "titleTextAttributes",
                                                                       "setTitleTextAttributes:");
        return b.method("init", init)
            .method("configureWithOpaqueBackground", configureOpaque)
            .method("configureWithDefaultBackground", configureDefault)
            .get();
    }
};

objc::Class UINavigationBarAppearance::staticClass() {
    static const objc::Class cls = UINavigationBarAppearanceMethods::define();
    return cls;
}

objc::Ref<UINavigationBarAppearance> UINavigationBarAppearance::make() {
    auto made = objc::cast<UINavigationBarAppearance>(staticClass()->createInstance());
    objc::send<objc::Ref<>>(made.get(), "init");
    return made;
}

namespace {

// Kept on the bar itself, so they live and die with it.
const char kStandard = 0, kScrollEdge = 0, kCompact = 0, kBarStyle = 0;

template <const char* Key>
struct HeldAppearance {
    static objc::Ref<> get(objc::Object* self, objc::SEL) { return objc::getAssociatedObject(self, Key); }
    static void set(objc::Object* self, objc::SEL, objc::Object* appearance) {
        objc::setAssociatedObject(self, Key, objc::cast<UINavigationBarAppearance>(appearance));
    }
};

objc::Ref<> standardOf(objc::Object* self, objc::SEL) {
    objc::Ref<> held = objc::getAssociatedObject(self, &kStandard);
    if (!held) {
        held = UINavigationBarAppearance::make();
        objc::setAssociatedObject(self, &kStandard, held.get());
    }
    return held;
}
long barStyleOf(objc::Object* self, objc::SEL) {
    auto style = objc::cast<NSNumber>(objc::getAssociatedObject(self, &kBarStyle));
    return style ? style->longLongValue() : 0;
}
void setBarStyle(objc::Object* self, objc::SEL, long style) {
    objc::setAssociatedObject(self, &kBarStyle, NSNumber::make(static_cast<long long>(style)).get());
}
long defaultStatusBarStyle(objc::Object*, objc::SEL) {
    return static_cast<long>(UIStatusBarStyle::normal);
}

objc::Class extendBars() {
    objc::Class bar = UINavigationBar::staticClass();
    objc::addMethod(bar, objc::sel("standardAppearance"), standardOf);
    objc::addMethod(bar, objc::sel("setStandardAppearance:"), HeldAppearance<&kStandard>::set);
    objc::addMethod(bar, objc::sel("scrollEdgeAppearance"), HeldAppearance<&kScrollEdge>::get);
    objc::addMethod(bar, objc::sel("setScrollEdgeAppearance:"), HeldAppearance<&kScrollEdge>::set);
    objc::addMethod(bar, objc::sel("compactAppearance"), HeldAppearance<&kCompact>::get);
    objc::addMethod(bar, objc::sel("setCompactAppearance:"), HeldAppearance<&kCompact>::set);
    objc::addMethod(bar, objc::sel("barStyle"), barStyleOf);
    objc::addMethod(bar, objc::sel("setBarStyle:"), setBarStyle);
    objc::addMethod(UIViewController::staticClass(), objc::sel("preferredStatusBarStyle"),
                    defaultStatusBarStyle);
    return UINavigationBarAppearance::staticClass();
}

[[maybe_unused]] const objc::Class registered = extendBars();

}  // namespace

namespace uikit {

objc::Ref<UINavigationBarAppearance> standardAppearance(const UINavigationBar* bar) {
    return objc::send<objc::Ref<UINavigationBarAppearance>>(bar, "standardAppearance");
}
objc::Ref<UINavigationBarAppearance> scrollEdgeAppearance(const UINavigationBar* bar) {
    return objc::send<objc::Ref<UINavigationBarAppearance>>(bar, "scrollEdgeAppearance");
}
objc::Ref<UINavigationBarAppearance> compactAppearance(const UINavigationBar* bar) {
    return objc::send<objc::Ref<UINavigationBarAppearance>>(bar, "compactAppearance");
}
UIBarStyle barStyle(const UINavigationBar* bar) {
    return static_cast<UIBarStyle>(objc::send<long>(bar, "barStyle"));
}
UIStatusBarStyle preferredStatusBarStyle(const UIViewController* controller) {
    return static_cast<UIStatusBarStyle>(objc::send<long>(controller, "preferredStatusBarStyle"));
}

}  // namespace uikit
