/*
 * Installs small, unrelated hooks on host and UIKit classes, each gated by its own user switch
 * read at call time. SVG icon requests get a custom or random tint, the keyboard logo's visibility
 * follows a switch, and flash advertisements are hidden and closed as they enter a superview. Two
 * promotional views are kept from initialising. The image scroll view gains a tap recogniser that
 * closes it when the tap lands near either edge, and CExtendInfoOfImg gains a forwarding setter.
 * Four UIPageControl hooks all end in one check, which keeps page controls under the attachment
 * panel controller hidden.
 */
#include "module/appearance/host_patches.h"

#include "module/appearance/svg_colors.h"
#include "module/core/config/config_keys.h"
#include "module/core/config/version_gate.h"
#include "module/core/host/host_access.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/main_queue.h"
#include "platform/uikit/page_control.h"
#include "platform/uikit/tap_gesture_recognizer.h"

namespace zn {
namespace {

constexpr double kEdgeFraction = 0.2;
constexpr long kAdClosedByApp = 2;
// The responder walk in inAttachmentPanel stops after this many steps.
constexpr int kResponderSteps = 15;
HostClass attachmentPanelController("SelectAttachmentViewController");

bool isOn(NSString* const& key) {
    return NSUserDefaults::standardUserDefaults()->boolForKey(key->utf8());
}

// ---- icon tint

objc::Slot<objc::Ref<>(objc::id, CGSize, objc::id, double, double, bool)> previousSvgImage;
objc::Ref<> svgImage(objc::Object* self, objc::SEL cmd, objc::Object* name, CGSize size, objc::Object* color,
                     double alpha, double angle, bool ignoreNotFound) {
    // While the switch is off, the call goes through with the caller's own colour.
    if (!isOn(kZNConfigSVGColorEnabled))
        return previousSvgImage(self, cmd, name, size, color, alpha, angle, ignoreNotFound);
    auto mode = NSUserDefaults::standardUserDefaults()->stringForKey(kZNConfigSVGColorMode->utf8());
    // The mode "custom" uses customSVGColor. Any other mode, or no mode at all, calls randomColor
    // afresh for each icon request.
    auto tint = mode && mode->utf8() == "custom" ? customSVGColor() : randomColor();
    return previousSvgImage(self, cmd, name, size, tint.get(), alpha, angle, ignoreNotFound);
}

// ---- keyboard logo and advertisements

// Filled at installation and never called: the answer is the switch alone.
objc::Slot<bool()> previousShouldHideLogo;
bool shouldHideLogo(objc::Object*, objc::SEL) {
    return isOn(kZNConfigKeyboardLogoEnabled);
}

objc::Slot<void()> previousAdMoved;
void adMovedToSuperview(objc::Object* self, objc::SEL cmd) {
    // The host's method runs first, so superview reflects the new parent when it is checked.
    previousAdMoved(self, cmd);
    objc::guard([self] {
        auto* ad = objc::cast<UIView>(self);
        // A move out of the hierarchy leaves no superview and is ignored. Only an advertisement
        // that has been placed in a view is hidden and closed.
        if (!ad || !ad->superview() || !isOn(kZNConfigAdsDisabledEnabled)) return;
        ad->setHidden(true);
        guardedPerform(ad, objc::sel("closeAd:"), kAdClosedByApp);
    });
}

objc::Slot<objc::Ref<>(CGRect, long)> previousRedPacketInit;
objc::Ref<> redPacketInit(objc::Object* self, objc::SEL cmd, CGRect frame, long count) {
    // While the switch is on, init returns nil without running the host's initialiser, so no view
    // is made.
    if (isOn(kZNConfigAdsDisabledEnabled)) return nullptr;
    return previousRedPacketInit(self, cmd, frame, count);
}

objc::Slot<objc::Ref<>(CGRect)> previousLotteryInit;
objc::Ref<> lotteryInit(objc::Object* self, objc::SEL cmd, CGRect frame) {
    if (isOn(kZNConfigAdsDisabledEnabled)) return nullptr;
    return previousLotteryInit(self, cmd, frame);
}

// ---- image viewer edge close

void edgeTap(objc::Object* self, objc::SEL, objc::Object* recognizer) {
    objc::guard([&] {
        auto* tap = objc::cast<UIGestureRecognizer>(recognizer);
        auto* view = objc::cast<UIView>(self);
        if (!tap || !view) return;
        // x is taken in the viewer's own coordinates and compared against its bounds width. A tap
        // in the middle does nothing.
        if (isEdgeTap(tap->locationInView(view).x, view->bounds().size.width))
            guardedPerform(self, objc::sel("onCloseBtnClick:"), static_cast<objc::Object*>(nullptr));
    });
}

void addEdgeClose(UIView* viewer) {
    // Both the switch and the host-version gate must allow the edge close.
    if (!isOn(kZNConfigImageEdgeCloseEnabled) || !hostVersionReachesGate()) return;
    // Any tap recogniser already on the viewer, whether the host's or one added at an earlier
    // layout, prevents adding another. Repeated layouts therefore add at most one.
    for (const auto& recognizer : viewer->gestureRecognizers())
        if (objc::cast<UITapGestureRecognizer>(recognizer.get())) return;
    // The recogniser targets the viewer itself, and its action is the handleTapGesture: method
    // added in installHostPatches.
    viewer->addGestureRecognizer(UITapGestureRecognizer::make(viewer, objc::sel("handleTapGesture:")).get());
}

objc::Slot<void()> previousViewerLayout;
void viewerLayout(objc::Object* self, objc::SEL cmd) {
    previousViewerLayout(self, cmd);
    auto* viewer = objc::cast<UIView>(self);
    if (viewer && !objc::guard([viewer] { addEdgeClose(viewer); })) previousViewerLayout(self, cmd);
}

// ---- image information

void setLongOriginImage(objc::Object* self, objc::SEL, objc::Object* image, objc::Object* data, bool origin) {
    // While the switch is off, nothing happens. While it is on, the call is forwarded to the
    // host's setImage:withData:isOriginImage: with the same three values.
    if (isOn(kZNConfigImageInfoExtendEnabled))
        guardedPerform(self, objc::sel("setImage:withData:isOriginImage:"), image, data, origin);
}

// ---- attachment panel page dots

bool inAttachmentPanel(objc::Object* control) {
    // Off the main thread the answer is always NO, so setHidden: calls from other threads pass
    // through unchanged.
    if (!dispatch::isMainThread()) return false;
    objc::Class panel = attachmentPanelController.get();
    if (!panel) return false;
    objc::Ref<> at(control);
    // The walk starts at the control itself and follows nextResponder for at most 15 objects. A
    // failed call yields nil, which ends the walk with NO.
    for (int step = 0; at && step < kResponderSteps; ++step) {
        if (objc::isKindOfClass(at.get(), panel)) return true;
        at = guardedCall<objc::Ref<>>(at.get(), objc::sel("nextResponder")).value_or(nullptr);
    }
    return false;
}

bool hidesDots(objc::Object* control) {
    return isOn(kZNConfigBottomBackgroundPageControlHidden) && inAttachmentPanel(control);
}

objc::Slot<void(bool)> previousSetHidden;
void setHidden(objc::Object* self, objc::SEL cmd, bool hidden) {
    bool hide = hidden;
    // If the check throws, hide keeps the value the caller passed.
    objc::guard([&] { hide = hidden || hidesDots(self); });
    // A YES from the caller is never turned into NO; the hook can only add hiding.
    previousSetHidden(self, cmd, hide);
}

void hideDotsAfter(objc::Object* self) {
    objc::guard([self] {
        // This goes through the hooked setHidden: setter, which passes the YES on.
        if (hidesDots(self)) objc::send<void(bool)>(self, "setHidden:", true);
    });
}

objc::Slot<void()> previousDotsMoved;
void dotsMoved(objc::Object* self, objc::SEL cmd) {
    // After each move, layout or page change by the host, the dots are hidden again if they sit
    // under the panel.
    previousDotsMoved(self, cmd);
    hideDotsAfter(self);
}
objc::Slot<void()> previousDotsLayout;
void dotsLayout(objc::Object* self, objc::SEL cmd) {
    previousDotsLayout(self, cmd);
    hideDotsAfter(self);
}
objc::Slot<void(long)> previousSetCurrentPage;
void setCurrentPage(objc::Object* self, objc::SEL cmd, long page) {
    previousSetCurrentPage(self, cmd, page);
    hideDotsAfter(self);
}

}  // namespace

// For example, with width 300 the edge is 60, so x ≤ 60 or x ≥ 240 counts and x = 150 does not.
// With width 0 every non-negative x counts.
bool isEdgeTap(double x, double width) {
    const double edge = kEdgeFraction * width;
    return x <= edge || x >= width - edge;
}

void installHostPatches() {
    objc::hookMessage("MMThemeManager", "svgImageNamed:size:color:alpha:angle:ignoreNotFound:", svgImage,
                      previousSvgImage);
    objc::hookMessage("WBMainInputView", "shouldHideLogoForAccessoryView", shouldHideLogo,
                      previousShouldHideLogo);
    objc::hookMessage("WBAdSdkFlashAdView", "didMoveToSuperview", adMovedToSuperview, previousAdMoved);
    objc::hookMessage("WBReadRedPacketView", "initWithFrame:completeCount:", redPacketInit,
                      previousRedPacketInit);
    objc::hookMessage("WBNavLotteryButton", "initWithFrame:", lotteryInit, previousLotteryInit);
    objc::hookMessage("WCC2CImageScrollView", "layoutSubviews", viewerLayout, previousViewerLayout);
    // handleTapGesture: is added only when the class exists. The hook just above it is requested
    // either way.
    if (objc::Class viewer = objc::getClass("WCC2CImageScrollView"))
        objc::addMethod(viewer, objc::sel("handleTapGesture:"), edgeTap, "v@:@");
    if (objc::Class info = objc::getClass("CExtendInfoOfImg"))
        objc::addMethod(info, objc::sel("setImage:withData:isLongOriginImage:"), setLongOriginImage,
                        "v@:@@B");
    // These four hooks cover every UIPageControl in the process, but hidesDots only hides the ones
    // under the attachment panel.
    objc::hookMessage("UIPageControl", "setHidden:", setHidden, previousSetHidden);
    objc::hookMessage("UIPageControl", "didMoveToSuperview", dotsMoved, previousDotsMoved);
    objc::hookMessage("UIPageControl", "layoutSubviews", dotsLayout, previousDotsLayout);
    objc::hookMessage("UIPageControl", "setCurrentPage:", setCurrentPage, previousSetCurrentPage);
}

}  // namespace zn
