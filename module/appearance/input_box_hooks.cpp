/*
 * Keeps the chat input box styled according to input_box::currentStyle by hooking three classes.
 * The chat screen's load, appear and disappear tell input_box whether a chat is on screen. Each of
 * MMGrowTextView's seven hooked initialisers applies the full style once the host's initialiser
 * returns, and its layoutSubviews reapplies only the frame style when corners are set.
 * MMInputToolView's layout, height update, appear and init hooks look up its text view and restyle
 * it. Every host method runs first, so the style lands on top of whatever the host has just set.
 */
#include "module/appearance/input_box_hooks.h"

#include "module/appearance/input_box_style.h"
#include "module/core/host/host_access.h"
#include "platform/objc/literal_selector.h"
#include "platform/uikit/view.h"

namespace zn {
namespace {

using input_box::currentStyle;

constexpr const char* kChatScreen = "BaseMsgContentViewController";
constexpr const char* kGrowTextView = "MMGrowTextView";
constexpr const char* kToolView = "MMInputToolView";

// Objects that are not UIViews are ignored, and the style is applied under objc::guard.
void styleFully(objc::Object* textView) {
    if (auto* view = objc::cast<UIView>(textView))
        objc::guard([view] { input_box::applyFullStyle(currentStyle(), view); });
}

// ---- the chat screen tells whether a chat is on screen

objc::Slot<void()> previousViewDidLoad;
void viewDidLoad(objc::Object* self, objc::SEL cmd) {
    previousViewDidLoad(self, cmd);
    // Both load and each appearance set the flag to true; only viewWillDisappear: clears it.
    input_box::setInChat(true);
}
objc::Slot<void(bool)> previousViewWillAppear;
void viewWillAppear(objc::Object* self, objc::SEL cmd, bool animated) {
    previousViewWillAppear(self, cmd, animated);
    input_box::setInChat(true);
}
objc::Slot<void(bool)> previousViewWillDisappear;
void viewWillDisappear(objc::Object* self, objc::SEL cmd, bool animated) {
    previousViewWillDisappear(self, cmd, animated);
    input_box::setInChat(false);
}

// ---- the growing text view styles itself when made

// One slot and replacement per initialiser: the host's initialiser, then the style on what it made.
template <int Tag, class... A>
struct StyledInit {
    // Each Tag has its own static slot, so initialisers with the same argument types still keep
    // separate previous implementations.
    static inline objc::Slot<objc::Ref<>(A...)> previous;
    static objc::Ref<> init(objc::Object* self, objc::SEL cmd, A... args) {
        objc::Ref<> made = previous(self, cmd, args...);
        // The style is applied only when the host's initialiser returned an object.
        if (made) styleFully(self);
        return made;
    }
    static void install(const char* selector) { objc::hookMessage(kGrowTextView, selector, init, previous); }
};

objc::Slot<void()> previousGrowLayout;
void growLayout(objc::Object* self, objc::SEL cmd) {
    previousGrowLayout(self, cmd);
    auto* view = objc::cast<UIView>(self);
    if (!view) return;
    objc::guard([view] {
        const input_box::Style& style = currentStyle();
        // Layout reapplies only the frame style, and only when corners are set. A border alone is
        // not reapplied here, unlike in styleToolView.
        if (style.corners) input_box::applyFrameStyle(style, view);
    });
}

// ---- the input tool view restyles its text view as it lays out and appears

void styleToolView(objc::Object* tool) {
    objc::guard([tool] {
        // The text view is read from the tool view by the selector or key "textView". Without one,
        // nothing is styled.
        auto* textView = objc::cast<UIView>(selectorOrKeyRead(tool, objc::selector<"textView">()).get());
        if (!textView) return;
        const input_box::Style& style = currentStyle();
        // A placeholder calls for the full style. Corners or a border alone get only the frame
        // style. With none of the three set, nothing is applied.
        if (style.placeholder)
            input_box::applyFullStyle(style, textView);
        else if (style.corners || style.border)
            input_box::applyFrameStyle(style, textView);
    });
}

objc::Slot<void()> previousToolLayout, previousOnWillAppear, previousOnViewDidInit;
void toolLayout(objc::Object* self, objc::SEL cmd) {
    previousToolLayout(self, cmd);
    styleToolView(self);
}
void onWillAppear(objc::Object* self, objc::SEL cmd) {
    previousOnWillAppear(self, cmd);
    styleToolView(self);
}
void onViewDidInit(objc::Object* self, objc::SEL cmd) {
    previousOnViewDidInit(self, cmd);
    styleToolView(self);
}
objc::Slot<void(double)> previousUpdateHeight;
void updateToolViewHeight(objc::Object* self, objc::SEL cmd, double height) {
    previousUpdateHeight(self, cmd, height);
    styleToolView(self);
}

}  // namespace

void installInputBoxAppearance() {
    objc::hookMessage(kChatScreen, "viewDidLoad", viewDidLoad, previousViewDidLoad);
    objc::hookMessage(kChatScreen, "viewWillAppear:", viewWillAppear, previousViewWillAppear);
    objc::hookMessage(kChatScreen, "viewWillDisappear:", viewWillDisappear, previousViewWillDisappear);
    // The seven initialiser hooks cover every way the host is seen to make the growing text view,
    // each with its own argument types.
    StyledInit<0>::install("init");
    StyledInit<1, objc::id>::install("initWithExtConfig:");
    StyledInit<2, double>::install("initWithOriginHeight:");
    StyledInit<3, double, objc::id>::install("initWithOriginHeight:extConfig:");
    StyledInit<4, bool>::install("initWithDonotNeedTextViewContentTopBottomInset:");
    StyledInit<5, bool, bool>::install(
        "initWithDonotNeedTextViewContentTopBottomInset:matchInnerViewHeightWithFrame:");
    StyledInit<6, double, bool, objc::id, bool>::install(
        "initWithOriginHeight:WithDonotNeedTextViewContentTopBottomInset:extConfig:"
        "matchInnerViewHeightWithFrame:");
    objc::hookMessage(kGrowTextView, "layoutSubviews", growLayout, previousGrowLayout);
    // The four tool-view hooks all end in styleToolView, so the style is restored after each host
    // layout, resize, appearance and init.
    objc::hookMessage(kToolView, "layoutSubviews", toolLayout, previousToolLayout);
    objc::hookMessage(kToolView, "updateToolViewHeight:", updateToolViewHeight, previousUpdateHeight);
    objc::hookMessage(kToolView, "onWillAppear", onWillAppear, previousOnWillAppear);
    objc::hookMessage(kToolView, "onViewDidInit", onViewDidInit, previousOnViewDidInit);
}

}  // namespace zn
