// NewMainFrameViewController: a long-press recogniser on each row it hands out, and the three added methods
// that open, close and commit the preview.
#include "module/chat/session_preview.h"

#include "module/core/host/host_access.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/application.h"
#include "platform/uikit/button.h"
#include "platform/uikit/feedback_generator.h"
#include "platform/uikit/font.h"
#include "platform/uikit/long_press_gesture_recognizer.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/table_view.h"
#include "platform/uikit/table_view_cell.h"
#include "platform/uikit/tap_gesture_recognizer.h"
#include "platform/uikit/view_animation.h"
#include "platform/uikit/visual_effect_view.h"
#include "platform/uikit/window.h"

namespace zn {
namespace {

// Every spring animation lasts kAnimation seconds; the preview grows from and shrinks back to
// kPreviewScale. kCommitPress is the hold, in seconds, that the press on an open preview needs
// before it commits.
constexpr double kAnimation = 0.25, kPreviewScale = 0.8, kCommitPress = 0.3;
// The preview takes 90% of the screen's width and 60% of its height, sits kRaise points above
// centre, and has a button kButtonHeight tall placed kButtonGap below it.
constexpr double kWidthShare = 0.9, kHeightShare = 0.6, kRaise = 40, kButtonGap = 70, kButtonHeight = 44;

// Only the addresses serve, as association keys on the list controller; the two objects are
// distinct, so the keys never collide.
const char kEnterButtonKey = 0, kPreviewControllerKey = 0;

// The first three are added to the list controller's class by installSessionPreview; the last two
// are the peek delegate calls, sent with a null previewing context.
const objc::SEL kHandlePeek = objc::sel("_my_handlePeekGesture:");
const objc::SEL kDismissPeek = objc::sel("_my_dismissPeekIfOutside:");
const objc::SEL kCommitPreview = objc::sel("_my_commitPreview");
const objc::SEL kPreviewFor = objc::sel("previewingContext:viewControllerForLocation:");
const objc::SEL kCommitFor = objc::sel("previewingContext:commitViewController:");

// Read on every call, so turning the switch off also silences recognisers already on rows, because
// handlePeek checks it again.
bool isOn() {
    return NSUserDefaults::standardUserDefaults()->boolForKey(kLongPressPreviewSwitch);
}

// A plain view by its hit test, so the overlay takes the touches that land on it.
objc::Class passThroughViewClass() {
    // Built once; an already registered class of that name is reused rather than registered a
    // second time.
    static const objc::Class cls = [] {
        objc::Class existing = objc::getClass("PeekPassThroughView");
        return existing ? existing
                        : objc::ClassBuilder<UIView>("PeekPassThroughView", UIView::staticClass()).get();
    }();
    return cls;
}

// Null when the app has no window; every caller gives up then.
objc::Ref<UIWindow> firstWindow() {
    const auto& windows = UIApplication::sharedApplication()->windows();
    return windows.empty() ? nullptr : windows.front();
}

// The enter button kept on the list controller. While it is attached, a preview is open and can
// still be committed; dismissing and committing both detach it.
objc::Ref<UIView> attachedButton(const objc::Object* list) {
    return objc::cast<UIView>(objc::getAssociatedObject(list, &kEnterButtonKey));
}

// A spring with no delay and no initial velocity; `done` is passed on only when one is given.
void animate(double damping, std::function<void()> changes, std::function<void(bool)> done = {}) {
    uikit::animate({kAnimation, 0, 0, uikit::Spring{damping, 0}},
                   Block<void()>::make(std::move(changes)).get(),
                   done ? Block<void(bool)>::make(std::move(done)).get() : nullptr);
}

// ---- rows

objc::Slot<objc::Ref<>(objc::Object*, objc::Object*)> previousCellForRow;

// Any long-press recogniser counts, not only ours. Rows are reused, so without this check each
// reuse would add one more.
bool hasLongPress(const UIView* view) {
    for (const auto& recognizer : view->gestureRecognizers())
        if (objc::cast<UILongPressGestureRecognizer>(recognizer.get())) return true;
    return false;
}

// The host's cell comes first and is always returned; the guard keeps a failure in adding the
// recogniser from losing the row.
objc::Ref<> cellForRow(objc::Object* self, objc::SEL cmd, objc::Object* table, objc::Object* path) {
    objc::Ref<> cell = previousCellForRow(self, cmd, table, path);
    objc::guard([&] {
        auto* row = objc::cast<UITableViewCell>(cell.get());
        if (!row || !isOn() || hasLongPress(row)) return;
        row->addGestureRecognizer(UILongPressGestureRecognizer::make(self, kHandlePeek));
    });
    return cell;
}

// ---- opening

UITableView* listTable(const UIViewController* list) {
    // Only direct subviews are searched; when no table is found, openPreview does nothing.
    for (const auto& view : list->view()->subviews())
        if (auto* table = objc::cast<UITableView>(view.get())) return table;
    return nullptr;
}

// Spans the whole window. The blur and dim layers take no touches, so the tap reaches the overlay,
// and the tap neither cancels nor delays touches. The tag lets commitPreview find the overlay by
// viewWithTag.
objc::Ref<UIView> makeOverlay(objc::Object* list, CGRect bounds) {
    auto overlay = UIView::make(bounds, passThroughViewClass());
    overlay->setBackgroundColor(UIColor::named("clearColor"));
    overlay->setTag(kPeekOverlayTag);
    auto blur = UIVisualEffectView::make(UIBlurEffect::make(UIBlurEffectStyle::systemMaterial).get());
    blur->setFrame(overlay->bounds());
    blur->setUserInteractionEnabled(false);
    overlay->addSubview(blur.get());
    auto dim = UIView::make(overlay->bounds());
    dim->setBackgroundColor(UIColor::named("blackColor"));
    dim->setAlpha(0.08);
    dim->setUserInteractionEnabled(false);
    overlay->addSubview(dim.get());
    auto tap = UITapGestureRecognizer::make(list, kDismissPeek);
    tap->setCancelsTouchesInView(false);
    objc::send<void>(tap.get(), "setDelaysTouchesEnded:", false);
    overlay->addGestureRecognizer(tap.get());
    return overlay;
}

// For a 390×844 screen: 351 wide and 506.4 high, with x = (390−351)/2 = 19.5 and y = (844−506.4)/2
// − 40 = 128.8.
void stylePreview(UIView* preview, CGRect screen) {
    const double w = screen.size.width, h = screen.size.height;
    preview->setFrame({{(w - kWidthShare * w) / 2, (h - kHeightShare * h) / 2 - kRaise},
                       {kWidthShare * w, kHeightShare * h}});
    preview->setBackgroundColor(UIColor::named("systemBackgroundColor"));
    CALayer* layer = preview->layer();
    layer->setShadowColor(UIColor::named("blackColor"));
    layer->setShadowOpacity(0.2F);
    layer->setShadowRadius(10);
    layer->setShadowOffset({0, 4});
    layer->setCornerRadius(12);
    preview->setClipsToBounds(true);
}

// Matches the preview's width and x. With the frame above, y = 128.8 + 506.4 + 70 = 705.2.
objc::Ref<UIButton> makeEnterButton(objc::Object* list, CGRect previewFrame) {
    auto button = UIButton::make(UIButtonType::system);
    button->setTitle(kPeekEnterTitle);
    button->titleLabel()->setFont(UIFont::boldSystemFont(17));
    button->setTitleColor(UIColor::named("labelColor"));
    button->setBackgroundColor(UIColor::named("systemBackgroundColor"));
    button->layer()->setCornerRadius(8);
    button->setFrame({{previewFrame.origin.x, previewFrame.origin.y + previewFrame.size.height + kButtonGap},
                      {previewFrame.size.width, kButtonHeight}});
    button->setTag(kPeekEnterButtonTag);
    button->addTarget(list, kCommitPreview, UIControlEventTouchUpInside);
    return button;
}

// Order matters. The overlay goes in first, so the preview and then the button sit above it. The
// frame is read before the scale transform is set, so the button is placed from the full-size
// frame. The chat controller is attached last, for commitPreview to hand back.
void openPreview(UIViewController* list, UILongPressGestureRecognizer* press) {
    UITableView* table = listTable(list);
    auto window = firstWindow();
    if (!table || !window) return;
    // A failing peek call gives nothing, and so does a result that is not a view controller;
    // either way nothing is shown.
    auto chat = objc::cast<UIViewController>(guardedCall<objc::Ref<>>(list, kPreviewFor,
                                                                      static_cast<objc::Object*>(nullptr),
                                                                      press->locationInView(table))
                                                 .value_or(nullptr));
    if (!chat) return;

    window->addSubview(makeOverlay(list, window->bounds()).get());
    auto preview = chat->view();
    stylePreview(preview.get(), UIScreen::mainScreen()->bounds());
    const CGRect previewFrame = preview->frame();
    preview->setTransform(CGAffineTransformMakeScale(kPreviewScale, kPreviewScale));
    preview->setAlpha(0);
    window->addSubview(preview.get());
    preview->setTag(kPeekPreviewTag);
    auto commitPress = UILongPressGestureRecognizer::make(list, kCommitPreview);
    commitPress->setMinimumPressDuration(kCommitPress);
    preview->addGestureRecognizer(commitPress.get());

    auto button = makeEnterButton(list, previewFrame);
    window->addSubview(button.get());
    objc::setAssociatedObject(list, &kEnterButtonKey, button.get());

    UIImpactFeedbackGenerator::make(UIImpactFeedbackStyle::medium)->impactOccurred();
    animate(0.8, [preview] {
        preview->setTransform(CGAffineTransformIdentity);
        preview->setAlpha(1);
    });
    objc::setAssociatedObject(list, &kPreviewControllerKey, chat.get());
}

// Acts only at `began`, so one press opens at most one preview, and only for presses attached to a
// cell.
void handlePeek(objc::Object* self, objc::SEL, objc::Object* recognizer) {
    objc::guard([&] {
        auto* press = objc::cast<UILongPressGestureRecognizer>(recognizer);
        auto* list = objc::cast<UIViewController>(self);
        if (!isOn() || !press || !list || press->state() != UIGestureRecognizerState::began) return;
        if (!objc::cast<UITableViewCell>(press->view().get())) return;
        openPreview(list, press);
    });
}

// ---- closing

void dismissIfOutside(objc::Object* self, objc::SEL, objc::Object* recognizer) {
    objc::guard([&] {
        auto* tap = objc::cast<UIGestureRecognizer>(recognizer);
        auto overlay = tap ? tap->view() : nullptr;
        auto window = firstWindow();
        if (!overlay || !window) return;
        auto preview = window->viewWithTag(kPeekPreviewTag);
        if (preview && CGRectContainsPoint(preview->frame(), tap->locationInView(overlay.get()))) return;
        // The button goes at once and its attachment is cleared before the fade, so the commit
        // press cannot commit a closing preview.
        if (auto button = attachedButton(self)) button->removeFromSuperview();
        objc::setAssociatedObject(self, &kEnterButtonKey, nullptr);
        animate(
            1.0,
            [preview, overlay] {
                if (preview) {
                    preview->setTransform(CGAffineTransformMakeScale(kPreviewScale, kPreviewScale));
                    preview->setAlpha(0);
                }
                overlay->setAlpha(0);
            },
            [preview, overlay](bool) {
                overlay->removeFromSuperview();
                if (preview) preview->removeFromSuperview();
            });
    });
}

// ---- committing

// Once per preview: the button's attachment goes at once, so the commit press's later changes, its end or a
// tap on the button during the animation find nothing left to commit.
void commitPreview(objc::Object* self, objc::SEL) {
    objc::guard([&] {
        auto window = firstWindow();
        auto button = attachedButton(self);
        // No attached button means this preview was already committed or dismissed.
        if (!window || !button) return;
        auto preview = window->viewWithTag(kPeekPreviewTag);
        auto overlay = window->viewWithTag(kPeekOverlayTag);
        if (!preview || !overlay) return;
        objc::setAssociatedObject(self, &kEnterButtonKey, nullptr);
        UIImpactFeedbackGenerator::make(UIImpactFeedbackStyle::light)->impactOccurred();
        // Holds the list controller until the completion runs.
        objc::Ref<> list(self);
        animate(
            1.0,
            [preview, overlay, button] {
                preview->setTransform(CGAffineTransformMakeScale(kPreviewScale, kPreviewScale));
                for (const auto& view : {preview, overlay, button}) view->setAlpha(0);
            },
            [preview, overlay, button, list](bool) {
                for (const auto& view : {preview, overlay, button}) view->removeFromSuperview();
                // The preview is the chat screen's own view: it goes to the host as the screen shows it.
                preview->setTransform(CGAffineTransformIdentity);
                preview->setAlpha(1);
                // Clears the tag so later lookups for kPeekPreviewTag do not find the chat's view
                // once the host shows it.
                preview->setTag(0);
                // The controller attached by openPreview goes to the host's commit call, with a
                // null previewing context.
                objc::Ref<> chat = objc::getAssociatedObject(list.get(), &kPreviewControllerKey);
                if (chat)
                    guardedPerform(list.get(), kCommitFor, static_cast<objc::Object*>(nullptr), chat.get());
            });
    });
}

}  // namespace

// The recognisers added in cellForRow send kHandlePeek, and the overlay and button send the other
// two. All three are added to the same class here, with encodings for a void result, self, _cmd
// and at most one object argument.
void installSessionPreview() {
    objc::hookMessage("NewMainFrameViewController", "tableView:cellForRowAtIndexPath:", cellForRow,
                      previousCellForRow);
    objc::Class list = objc::getClass("NewMainFrameViewController");
    objc::addMethod(list, kHandlePeek, handlePeek, "v@:@");
    objc::addMethod(list, kDismissPeek, dismissIfOutside, "v@:@");
    objc::addMethod(list, kCommitPreview, commitPreview, "v@:");
}

}  // namespace zn
