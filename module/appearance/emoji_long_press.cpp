/*
 * Gives the chat input box (MMGrowTextView) a long-press recogniser that opens the emoji board and
 * then selects its search tab. Several hooks all call install: three initialisers, awakeFromNib
 * and didMoveToWindow. An associated object records the recogniser, so repeated calls add it only
 * once. When a press begins, the code walks the responder chain to the MMInputToolView and asks it
 * to open the expression board. After kEmojiTabSelectDelay it searches the key window for the
 * first EmoticonBoardDynamicTabBarCollectionCell and tells that cell's collection-view delegate
 * the cell was selected. The box itself is the recogniser's delegate and answers through added
 * methods that let the press begin and run alongside the view's other gestures.
 */
#include "module/appearance/emoji_long_press.h"

#include "module/core/config/config_keys.h"
#include "module/core/host/host_access.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/main_queue.h"
#include "platform/uikit/application.h"
#include "platform/uikit/collection_view.h"
#include "platform/uikit/long_press_gesture_recognizer.h"
#include "platform/uikit/window.h"

namespace zn {
namespace {

constexpr const char* kGrowTextView = "MMGrowTextView";
// The press must last 0.5 seconds, and the finger may move up to 20 points during it.
constexpr double kPressDuration = 0.5, kAllowableMovement = 20;
HostClass toolViewClass("MMInputToolView");
HostClass tabCellClass("EmoticonBoardDynamicTabBarCollectionCell");
// Only the address of this variable is used, as the associated-object key. Its value plays no
// part.
const char recognizerKey = 0;

// ---- installing the recogniser

void install(objc::Object* box) {
    // The switch is checked at every install call. Turning it on later takes effect at the next
    // hooked call; turning it off leaves an already added recogniser in place.
    auto* view = objc::cast<UIView>(box);
    if (!view ||
        !NSUserDefaults::standardUserDefaults()->boolForKey(kZNConfigLongPressSearchEmojiEnabled->utf8()))
        return;
    // The install is skipped only while the recorded recogniser is still attached to the view. If
    // none was recorded, or the recorded one was removed, a new recogniser is added and recorded
    // in its place.
    auto recorded = objc::getAssociatedObject(view, &recognizerKey);
    for (const auto& recognizer : view->gestureRecognizers())
        if (recorded && recognizer.get() == recorded.get()) return;
    auto press = UILongPressGestureRecognizer::make(view, objc::sel("zn_handleEmojiLongPress:"));
    press->setMinimumPressDuration(kPressDuration);
    press->setAllowableMovement(kAllowableMovement);
    objc::send<void(unsigned long)>(press.get(), "setNumberOfTouchesRequired:", 1UL);
    // With this false, the text view still receives its touches for typing and moving the cursor
    // after the press is recognised.
    press->setCancelsTouchesInView(false);
    press->setDelegate(view);
    view->addGestureRecognizer(press.get());
    // The recogniser is recorded after it is added, so the next install call finds it among the
    // view's recognisers.
    objc::setAssociatedObject(view, &recognizerKey, press.get());
}

void installGuarded(objc::Object* box) {
    // Every hook calls install through this wrapper, so an exception in install does not escape
    // into the host's initialiser, nib loading or window move.
    objc::guard([box] { install(box); });
}

// ---- the press

objc::Ref<> findTabCell(objc::Object* view) {
    // This is a depth-first search. It returns the view itself when the view is a tab cell,
    // otherwise the first match in subview order. It returns nil when the host class is absent.
    objc::Class cell = tabCellClass.get();
    auto* v = objc::cast<UIView>(view);
    if (!cell || !v) return nullptr;
    if (objc::isKindOfClass(v, cell)) return objc::Ref<>(v);
    for (const auto& sub : v->subviews())
        if (auto found = findTabCell(sub.get())) return found;
    return nullptr;
}

void selectSearchTab(objc::Object* box) {
    auto window = UIApplication::sharedApplication()->keyWindow();
    // The search runs through the added zn_findSearchCellInView: method, which performs the same
    // findTabCell search starting at the key window.
    auto found = objc::send<objc::Ref<>(objc::id)>(box, "zn_findSearchCellInView:", window.get());
    auto* cell = objc::cast<UICollectionViewCell>(found.get());
    if (!cell) return;
    // The code climbs the superviews to the nearest UICollectionView that contains the cell.
    objc::Ref<UIView> at = cell->superview();
    while (at && !objc::cast<UICollectionView>(at.get())) at = at->superview();
    auto* collection = objc::cast<UICollectionView>(at.get());
    if (!collection) return;
    auto path = collection->indexPathForCell(cell);
    if (!path) return;
    auto delegate = collection->delegate();
    // The tap is simulated by passing the collection and the cell's index path to the delegate's
    // didSelect method, as a real tap on the cell would.
    guardedPerform(delegate.get(), objc::sel("collectionView:didSelectItemAtIndexPath:"),
                   static_cast<objc::Object*>(collection), static_cast<objc::Object*>(path.get()));
}

void handlePress(objc::Object* self, objc::SEL, objc::Object* recognizer) {
    objc::guard([&] {
        auto* press = objc::cast<UIGestureRecognizer>(recognizer);
        // Only the began state acts, so a held press fires once rather than again at each change
        // or at its end.
        if (!press || press->state() != UIGestureRecognizerState::began) return;
        objc::Class tool = toolViewClass.get();
        auto* view = objc::cast<UIResponder>(self);
        if (!tool || !view) return;
        // The walk starts at the box's next responder and stops at the first MMInputToolView. When
        // none is found, nothing happens.
        objc::Ref<UIResponder> at = view->nextResponder();
        while (at && !objc::isKindOfClass(at.get(), tool)) at = at->nextResponder();
        if (!at) return;
        guardedPerform(at.get(), objc::sel("onExpressionButtonClicked:"),
                       static_cast<objc::Object*>(nullptr));
        // The tab is selected on a later main-queue turn, kEmojiTabSelectDelay seconds on, after
        // the button click has been handled. The block holds a strong reference to the box until
        // then.
        dispatch::mainQueue().after(kEmojiTabSelectDelay, [box = objc::Ref<>(self)] {
            objc::guard([&] { selectSearchTab(box.get()); });
        });
    });
}

objc::Ref<> findSearchCell(objc::Object*, objc::SEL, objc::Object* view) {
    return findTabCell(view);
}
// Answers YES for every recogniser whose delegate is the box, not only the long press.
bool yes(objc::Object*, objc::SEL, objc::Object*) {
    return true;
}
bool simultaneously(objc::Object*, objc::SEL, objc::Object*, objc::Object*) {
    return true;
}
// The box's recognisers never wait for other recognisers to fail.
bool requireFailure(objc::Object*, objc::SEL, objc::Object*, objc::Object*) {
    return false;
}
void installMethod(objc::Object* self, objc::SEL) {
    installGuarded(self);
}

// ---- the hooks: the input box installs as it is made and as it moves into a window

template <int Tag, class... A>
struct InstallingInit {
    // Each Tag gets its own static slot, so every initialiser keeps its own previous
    // implementation even when two share argument types.
    static inline objc::Slot<objc::Ref<>(A...)> previous;
    static objc::Ref<> init(objc::Object* self, objc::SEL cmd, A... args) {
        // The recogniser is installed on the object the host's initialiser returned, after that
        // initialiser has finished.
        objc::Ref<> made = previous(self, cmd, args...);
        if (made) installGuarded(made.get());
        return made;
    }
    static void install(const char* selector) { objc::hookMessage(kGrowTextView, selector, init, previous); }
};

objc::Slot<void()> previousAwakeFromNib, previousDidMoveToWindow;
void awakeFromNib(objc::Object* self, objc::SEL cmd) {
    previousAwakeFromNib(self, cmd);
    installGuarded(self);
}
void didMoveToWindow(objc::Object* self, objc::SEL cmd) {
    previousDidMoveToWindow(self, cmd);
    installGuarded(self);
}

}  // namespace

// The initialisers and awakeFromNib cover boxes made in code and from nibs. didMoveToWindow covers
// a box whose recogniser is missing when it reaches a window. The added methods are skipped when
// the class cannot be found.
void installEmojiLongPress() {
    InstallingInit<0, CGRect, objc::id>::install("initWithFrame:textContainer:");
    InstallingInit<1, CGRect>::install("initWithFrame:");
    InstallingInit<2, objc::id>::install("initWithCoder:");
    objc::hookMessage(kGrowTextView, "awakeFromNib", awakeFromNib, previousAwakeFromNib);
    objc::hookMessage(kGrowTextView, "didMoveToWindow", didMoveToWindow, previousDidMoveToWindow);
    objc::Class box = objc::getClass(kGrowTextView);
    if (!box) return;
    objc::addMethod(box, objc::sel("zn_installEmojiLongPress"), installMethod, "v@:");
    objc::addMethod(box, objc::sel("zn_handleEmojiLongPress:"), handlePress, "v@:@");
    objc::addMethod(box, objc::sel("zn_findSearchCellInView:"), findSearchCell, "@@:@");
    objc::addMethod(box, objc::sel("gestureRecognizerShouldBegin:"), yes, "B@:@");
    objc::addMethod(box, objc::sel("gestureRecognizer:shouldRecognizeSimultaneouslyWithGestureRecognizer:"),
                    simultaneously, "B@:@@");
    objc::addMethod(box, objc::sel("gestureRecognizer:shouldRequireFailureOfGestureRecognizer:"),
                    requireFailure, "B@:@@");
}

}  // namespace zn
