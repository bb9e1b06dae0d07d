#include "module/chat/avatar_display.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "module/chat/avatar_settings.h"
#include "module/core/config/config_keys.h"
#include "module/core/config/derived_from_defaults.h"
#include "module/core/host/host_access.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/layer.h"
#include "platform/uikit/layer_animation.h"
#include "platform/uikit/view.h"

namespace zn {
namespace {

constexpr int kProfileAvatarTag = 101;
constexpr const char* kSpinKey = "rotationAnimation";
const char kRotatingKey = 0;

// The kind of the chat screen shown last; main thread only.
struct ChatKind {
    bool isPrivate = false, isGroup = false;
} chatKind;

void setChatKind(objc::Object* screen, bool clearAlways) {
    if (clearAlways) chatKind = {};
    objc::Ref<> contact = guardedCall<objc::Ref<>>(screen, objc::sel("GetContact")).value_or(nullptr);
    auto name = stringForKey(contact.get(), "m_nsUsrName");
    if (!name) return;
    chatKind = {};
    if (name->starts_with("gh_")) return;
    (name->ends_with("@chatroom") ? chatKind.isGroup : chatKind.isPrivate) = true;
}

objc::Slot<void()> previousViewDidLoad;
void viewDidLoad(objc::Object* self, objc::SEL cmd) {
    previousViewDidLoad(self, cmd);
    objc::guard([&] { setChatKind(self, true); });
}

objc::Slot<void(bool)> previousViewWillAppear;
void viewWillAppear(objc::Object* self, objc::SEL cmd, bool animated) {
    previousViewWillAppear(self, cmd, animated);
    objc::guard([&] { setChatKind(self, false); });
}

const objc::SEL kIsSender = objc::sel("isSender"), kIsMyMessage = objc::sel("isMyMessage");

bool isOwnMessage(objc::Object* model) {
    if (auto own = guardedCall<bool>(model, kIsSender)) return *own;
    if (auto own = guardedCall<bool>(model, kIsMyMessage)) return *own;
    return false;
}

// The four hiding switches as stored, read again only after the store changed: the hook runs for every cell.
struct Hiding {
    bool selfPrivate = false, otherPrivate = false, selfGroup = false, otherGroup = false;
};
Hiding storedHiding() {
    NSUserDefaults& d = *NSUserDefaults::standardUserDefaults();
    return {d.boolForKey(kZNConfigAvatarHideSelfPrivate->utf8()),
            d.boolForKey(kZNConfigAvatarHideOtherPrivate->utf8()),
            d.boolForKey(kZNConfigAvatarHideSelfGroup->utf8()),
            d.boolForKey(kZNConfigAvatarHideOtherGroup->utf8())};
}

bool hides(bool own) {
    const Hiding& h = derivedFromDefaults<storedHiding>();
    if (chatKind.isPrivate) return own ? h.selfPrivate : h.otherPrivate;
    return own ? h.selfGroup : h.otherGroup;
}

objc::Slot<bool()> previousShowsHead;
bool isShowHeadImage(objc::Object* self, objc::SEL cmd) {
    bool hidden = false;
    if (chatKind.isPrivate || chatKind.isGroup) objc::guard([&] { hidden = hides(isOwnMessage(self)); });
    return hidden ? false : previousShowsHead(self, cmd);
}

void round(UIView* view) {
    CGSize size = view->bounds().size;
    if (size.width <= 0 || size.height <= 0) return;
    view->layer()->setCornerRadius(
        avatar::cornerRadius(size.width, size.height, avatarSettings().cornerRadius));
    view->layer()->setMasksToBounds(true);
}

void roundInner(UIView* owner, objc::Ref<> inner) {
    auto* view = objc::cast<UIView>(inner.get());
    if (view && view != owner) round(view);
}

bool isRotating(UIView* view) {
    return boolValueOf(objc::getAssociatedObject(view, &kRotatingKey).get());
}

void spin(UIView* view) {
    if (isRotating(view)) return;
    auto animation = CABasicAnimation::make("transform.rotation.z");
    animation->setToValue(NSNumber::real(2 * M_PI).get());
    animation->setDuration(avatar::turnDuration(avatarSettings().rotateSpeed));
    animation->setCumulative(true);
    animation->setRepeatCount(std::numeric_limits<float>::infinity());
    animation->setRemovedOnCompletion(false);
    animation->setFillMode("forwards");
    view->layer()->addAnimation(animation.get(), kSpinKey);
    objc::setAssociatedObject(view, &kRotatingKey, NSNumber::boolean(true).get());
}

objc::Slot<objc::Ref<>(objc::id, objc::id, bool, bool)> previousHeadInit;
objc::Ref<> initHead(objc::Object* self, objc::SEL cmd, objc::id user, objc::id url, bool autoUpdate,
                     bool round) {
    return previousHeadInit(self, cmd, user, url, autoUpdate, round || avatarSettings().roundEnabled);
}

objc::Slot<void()> previousHeadLayout;
void headLayoutSubviews(objc::Object* self, objc::SEL cmd) {
    previousHeadLayout(self, cmd);
    auto* view = objc::cast<UIView>(self);
    if (!view) return;
    objc::guard([&] {
        if (avatarSettings().roundEnabled) {
            round(view);
            objc::SEL inner = objc::sel("headImageView");
            roundInner(view, objc::respondsToSelector(view, inner)
                                 ? guardedCall<objc::Ref<>>(view, inner).value_or(nullptr)
                                 : ivarRead(view, {"m_headImageView"}));
        }
        if (!avatarSettings().rotateEnabled) return;
        if (view->tag() == kProfileAvatarTag) return spin(view);
        if (view->layer()->animationForKey(kSpinKey)) {
            view->layer()->removeAnimationForKey(kSpinKey);
            objc::setAssociatedObject(view, &kRotatingKey, nullptr);
        }
    });
}

std::uint32_t cornerSize(std::uint32_t size) {
    return avatarSettings().roundEnabled ? avatar::scaledCornerSize(size, avatarSettings().cornerRadius)
                                         : size;
}

objc::Slot<void(std::uint32_t)> previousHeadCorner;
void headSetCornerSize(objc::Object* self, objc::SEL cmd, std::uint32_t size) {
    previousHeadCorner(self, cmd, cornerSize(size));
}

objc::Slot<objc::Ref<>(bool)> previousFakeInit;
objc::Ref<> initFake(objc::Object* self, objc::SEL cmd, bool round) {
    return previousFakeInit(self, cmd, round || avatarSettings().roundEnabled);
}

objc::Slot<void()> previousFakeLayout;
void fakeLayoutSubviews(objc::Object* self, objc::SEL cmd) {
    previousFakeLayout(self, cmd);
    auto* view = objc::cast<UIView>(self);
    if (!view) return;
    objc::guard([&] {
        CGSize size = view->bounds().size;
        if (avatarSettings().roundEnabled && size.width > 0 && size.height > 0) {
            round(view);
            roundInner(view, ivarRead(view, {"m_headImageView"}));
            roundInner(view, ivarRead(view, {"m_borderImageView"}));
        }
        if (avatarSettings().rotateEnabled && view->tag() == kProfileAvatarTag) spin(view);
    });
}

objc::Slot<void(std::uint32_t)> previousFakeCorner;
void fakeSetCornerSize(objc::Object* self, objc::SEL cmd, std::uint32_t size) {
    previousFakeCorner(self, cmd, cornerSize(size));
}

}  // namespace

void installAvatarDisplay() {
    objc::hookMessage("BaseMsgContentViewController", "viewDidLoad", viewDidLoad, previousViewDidLoad);
    objc::hookMessage("BaseMsgContentViewController", "viewWillAppear:", viewWillAppear,
                      previousViewWillAppear);
    objc::hookMessage("CommonMessageViewModel", "isShowHeadImage", isShowHeadImage, previousShowsHead);
    objc::hookMessage("MMHeadImageView", "initWithUsrName:headImgUrl:bAutoUpdate:bRoundCorner:", initHead,
                      previousHeadInit);
    objc::hookMessage("MMHeadImageView", "layoutSubviews", headLayoutSubviews, previousHeadLayout);
    objc::hookMessage("MMHeadImageView", "setConerSize:", headSetCornerSize, previousHeadCorner);
    objc::hookMessage("FakeHeadImageView", "initWithRoundCorner:", initFake, previousFakeInit);
    objc::hookMessage("FakeHeadImageView", "layoutSubviews", fakeLayoutSubviews, previousFakeLayout);
    objc::hookMessage("FakeHeadImageView", "setConerSize:", fakeSetCornerSize, previousFakeCorner);
}

}  // namespace zn
