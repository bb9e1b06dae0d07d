#include "module/chat/message_time_style.h"

#include <algorithm>

#include "module/core/config/config_keys.h"
#include "platform/defaults/user_defaults.h"
#include "platform/services/color_archive.h"
#include "platform/uikit/geometry.h"

namespace zn::message_time {
namespace {

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}
bool flag(const NSString* key) {
    return defaults().boolForKey(key->utf8());
}
double orDefault(double stored, double fallback) {
    return stored == 0 ? fallback : stored;
}
double storedOr(const NSString* key, double absent) {
    return defaults().objectForKey(key->utf8()) ? defaults().doubleForKey(key->utf8()) : absent;
}
objc::Ref<UIColor> storedColor(const NSString* key) {
    objc::Ref<NSData> data = objc::cast<NSData>(defaults().objectForKey(key->utf8()));
    auto rgba = data ? unarchivedColor(data.get()) : std::nullopt;
    return rgba ? UIColor::make(*rgba) : nullptr;
}

}  // namespace

Parts storedParts() {
    return {.year = flag(kZNConfigMessageTimeShowYear),
            .month = flag(kZNConfigMessageTimeShowMonth),
            .day = flag(kZNConfigMessageTimeShowDay),
            .hour = flag(kZNConfigMessageTimeShowHour),
            .minute = flag(kZNConfigMessageTimeShowMinute),
            .second = flag(kZNConfigMessageTimeShowSecond)};
}

bool enabled() {
    return flag(kZNConfigMessageTimeEnabled);
}

Style storedStyle() {
    Style s;
    s.enabled = enabled();
    s.belowAvatar = flag(kZNConfigMessageTimeShowBelowAvatar);
    s.bold = flag(kZNConfigMessageTimeBoldFont);
    s.parts = storedParts();
    s.fontSize = orDefault(defaults().doubleForKey(kZNConfigMessageTimeFontSize->utf8()), kDefaultFontSize);
    s.cornerRadius =
        orDefault(defaults().doubleForKey(kZNConfigMessageTimeCornerRadius->utf8()), kDefaultCornerRadius);
    s.textAlpha = storedOr(kZNConfigMessageTimeTextAlpha, kDefaultTextAlpha);
    s.backgroundAlpha = storedOr(kZNConfigMessageTimeBackgroundAlpha, kDefaultBackgroundAlpha);
    s.textColor = storedColor(kZNConfigMessageTimeTextColor);
    s.backgroundColor = storedColor(kZNConfigMessageTimeBackgroundColor);
    return s;
}

objc::Ref<UIFont> labelFont(const Style& s) {
    return s.bold ? UIFont::boldSystemFont(s.fontSize) : UIFont::systemFont(s.fontSize);
}

objc::Ref<UIColor> labelTextColor(const Style& s) {
    return (s.textColor ? s.textColor : UIColor::white(0.5))->withAlpha(s.textAlpha);
}

objc::Ref<UIColor> labelBackground(const Style& s) {
    if (s.backgroundColor && !s.backgroundColor->isEqualToColor(UIColor::named("clearColor").get()))
        return s.backgroundColor->withAlpha(s.backgroundAlpha);
    return s.backgroundAlpha > 0 ? UIColor::white(0.9, s.backgroundAlpha) : UIColor::named("clearColor");
}

CGSize labelSize(CGSize measured) {
    return {std::clamp(measured.width + 10, 30.0, 90.0), measured.height + 8};
}

CGPoint besideBubble(CGRect content, bool own, CGSize label) {
    const double x =
        own ? CGRectGetMinX(content) - 1 - label.width / 2 : CGRectGetMaxX(content) + 1 + label.width / 2;
    return {x, CGRectGetMaxY(content) - label.height / 2};
}

CGPoint belowAvatar(CGRect avatar, CGSize label) {
    return {CGRectGetMidX(avatar), CGRectGetMaxY(avatar) + label.height / 2 - 7};
}

}  // namespace zn::message_time
