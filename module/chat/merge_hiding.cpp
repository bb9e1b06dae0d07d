/*
 * Hides a cell's avatar and the small name labels around it, or brings back what it hid.
 * applyHiding finds the avatar once per cell and caches it on the cell. It then uses the avatar's
 * side and the two avatar settings to decide whether the avatar stays hidden, and walks the cell's
 * first three levels for name labels near it. Each view it hides keeps its earlier hidden flag and
 * alpha on itself, so showing it restores exactly that state.
 */
#include "module/chat/merge_hiding.h"

#include <string_view>

#include "platform/foundation/foundation.h"
#include "platform/uikit/geometry.h"
#include "platform/uikit/transaction.h"
#include "platform/uikit/view.h"

namespace zn::merge {
namespace {

// Only the addresses serve, as association keys: two separate objects, so the avatar cache and the
// saved state never share a slot.
const char kAvatarKey = 0, kHiddenBeforeKey = 0;

bool nameHas(const objc::Object* obj, std::string_view part) {
    return std::string_view(objc::className(obj)).find(part) != std::string_view::npos;
}

bool withinAvatarSize(CGSize size) {
    // Both sides from 28 to 100 points: a 40 by 40 view passes, a 120 by 40 strip does not.
    return size.width >= 28 && size.width <= 100 && size.height >= 28 && size.height <= 100;
}

bool hasImageChild(const UIView* view) {
    for (const auto& child : view->subviews())
        if (nameHas(child.get(), "YYAsyncImageView") || nameHas(child.get(), "UIImageView")) return true;
    return false;
}

// What the view showed before merging hid it: hidden and alpha, kept as a two-number array on the view.
void hideRemembering(UIView* view) {
    // Recorded only on the first hide, so hiding twice does not overwrite the real earlier state
    // with the hidden one.
    if (!objc::getAssociatedObject(view, &kHiddenBeforeKey)) {
        auto before = NSArray::make({NSNumber::boolean(view->isHidden()), NSNumber::real(view->alpha())});
        objc::setAssociatedObject(view, &kHiddenBeforeKey, before.get());
    }
    view->setHidden(true);
    view->setAlpha(0.0);
}

void restoreIfHidden(UIView* view) {
    auto* before = objc::cast<NSArray>(objc::getAssociatedObject(view, &kHiddenBeforeKey).get());
    if (!before) return;  // merging did not hide it: whoever did has the say
    view->setHidden(boolValueOf(before->objectAtIndex(0).get()));
    view->setAlpha(doubleValueOf(before->objectAtIndex(1).get()));
    objc::setAssociatedObject(view, &kHiddenBeforeKey, nullptr);
}

void setMergeHidden(UIView* view, bool hide) {
    if (hide)
        hideRemembering(view);
    else
        restoreIfHidden(view);
}

bool isZeroRect(CGRect r) {
    return r.origin.x == 0 && r.origin.y == 0 && r.size.width == 0 && r.size.height == 0;
}

bool isNameLabel(const UIView* view) {
    std::string_view name = objc::className(view);
    return (name == "UILabel" || name.find("MMCPLabel") != std::string_view::npos) &&
           name.find("RichTextView") == std::string_view::npos;
}

void hideLabels(UIView* view, bool hide, CGRect avatar, int depth) {
    // Levels 0 to 2: the children, grandchildren and great-grandchildren of the cell.
    if (depth > 2) return;
    // The box searched for labels: 54 points wider on each side, 26 above and 116 below the
    // avatar. An avatar at (10, 10, 40, 40) gives (-44, -16, 148, 182).
    const CGRect near{{avatar.origin.x - 54, avatar.origin.y - 26},
                      {avatar.size.width + 108, avatar.size.height + 52 + 90}};
    for (const auto& sub : view->subviews()) {
        if (isNameLabel(sub.get()) && !isZeroRect(avatar)) {
            const CGRect f = sub->frame();
            // Small labels only, at most 24 high and 280 wide, touching the box; a hit is not
            // searched further.
            if (f.size.height <= 24 && f.size.width <= 280 && CGRectIntersectsRect(f, near)) {
                setMergeHidden(sub.get(), hide);
                continue;
            }
        }
        if (!sub->subviews().empty()) hideLabels(sub.get(), hide, avatar, depth + 1);
    }
}

UIView* attachedAvatar(UIView* cell) {
    auto* kept = objc::cast<UIView>(objc::getAssociatedObject(cell, &kAvatarKey).get());
    // The cached view is used only while it is still inside this cell, since a cell's subviews can
    // change; otherwise a fresh search replaces the cache, with nil when none is found.
    if (kept && kept->isDescendantOfView(cell)) return kept;
    UIView* found = findAvatar(cell);
    objc::setAssociatedObject(cell, &kAvatarKey, found);
    return found;
}

}  // namespace

UIView* findAvatar(UIView* view) {
    for (const auto& sub : view->subviews()) {
        if (nameHas(sub.get(), "MMHeadImageView") || nameHas(sub.get(), "HeadImage") ||
            nameHas(sub.get(), "Avatar"))
            return sub.get();
        // A view that holds an image view and has avatar size counts even without an avatar-like
        // class name.
        if (hasImageChild(sub.get()) && withinAvatarSize(sub->bounds().size)) return sub.get();
        if (UIView* inner = findAvatar(sub.get())) return inner;
    }
    return nullptr;
}

void applyHiding(UIView* cell, bool hide, const Settings& settings) {
    CATransaction::begin();
    // With implicit animations off, hiding and showing take effect at once, with no fade.
    CATransaction::setDisableActions(true);
    UIView* avatar = attachedAvatar(cell);
    if (avatar) {
        // The avatar usually sits right in the cell, where its frame is already in the cell's coordinates.
        CGRect r = avatar->superview().get() == cell ? avatar->frame()
                                                     : avatar->convertRectToView(avatar->bounds(), cell);
        bool effective = false;
        if (hide) {
            // Side is set by the avatar's centre against half the cell width: a centre at 30 in a
            // 375-wide cell is left, so hideLeftAvatar decides.
            const bool onLeft = CGRectGetMidX(r) < cell->bounds().size.width / 2;
            effective = onLeft ? settings.hideLeftAvatar : settings.hideRightAvatar;
        }
        // With hide false, effective stays false, so the avatar and its labels are restored.
        setMergeHidden(avatar, effective);
        hideLabels(cell, effective, r, 0);
    } else {
        hideLabels(cell, hide, CGRect{}, 0);
    }
    CATransaction::commit();
}

}  // namespace zn::merge
