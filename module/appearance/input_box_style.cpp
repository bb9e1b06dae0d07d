#include "module/appearance/input_box_style.h"

#include <optional>
#include <string>

#include "module/core/config/derived_from_defaults.h"
#include "module/core/host/host_access.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/nsdictionary.h"
#include "platform/objc/literal_selector.h"
#include "platform/services/color_archive.h"
#include "platform/uikit/attributed_string.h"
#include "platform/uikit/font.h"
#include "platform/uikit/paragraph_style.h"
#include "platform/uikit/view.h"

namespace zn::input_box {
namespace {

constexpr const char* kPlaceholderOn = "com.zephyrnook.inputText.enabled";
constexpr const char* kContent = "com.zephyrnook.inputText.content";
constexpr const char* kColor = "com.zephyrnook.inputText.color";
constexpr const char* kAlpha = "com.zephyrnook.inputText.alpha";
constexpr const char* kFontSize = "com.zephyrnook.inputText.fontSize";
constexpr const char* kBold = "com.zephyrnook.inputText.bold";
constexpr const char* kCornersOn = "com.zephyrnook.inputText.roundedCorners";
constexpr const char* kCornerRadius = "com.zephyrnook.inputText.cornerRadius";
constexpr const char* kBorderOn = "com.zephyrnook.inputText.border.enabled";
constexpr const char* kBorderWidth = "com.zephyrnook.inputText.border.width";
constexpr const char* kBorderColor = "com.zephyrnook.inputText.border.color";

bool inChat = false;

double positiveOr(float stored, double fallback) {
    return stored > 0 ? stored : fallback;
}

std::optional<RGBAColor> storedColor(NSUserDefaults& defaults, const char* key) {
    objc::Ref<NSData> data = defaults.dataForKey(key);
    return data ? unarchivedColor(data.get()) : std::nullopt;
}

// The placeholder's text, font, colour and paragraph as stored.
void makePlaceholder(NSUserDefaults& d, Style& s) {
    std::string text = kDefaultPlaceholder;
    if (auto stored = d.stringForKey(kContent); stored && !stored->utf8().empty()) text = stored->utf8();
    const double size = positiveOr(d.floatForKey(kFontSize), kDefaultFontSize);
    const float opacity = d.floatForKey(kAlpha);
    RGBAColor color = storedColor(d, kColor).value_or(RGBAColor{0.5, 0.5, 0.5, 1});
    color.alpha = opacity != 0 || d.objectForKey(kAlpha) ? opacity : kDefaultOpacity;
    s.placeholderColor = UIColor::make(color);

    auto paragraph = NSMutableParagraphStyle::make();
    paragraph->setAlignment(NSTextAlignment::left);
    auto font = d.boolForKey(kBold) ? UIFont::boldSystemFont(size) : UIFont::systemFont(size);
    auto attributes =
        NSDictionary::make({{NSString::make(NSFontAttributeName), font},
                            {NSString::make(NSForegroundColorAttributeName), s.placeholderColor},
                            {NSString::make(NSParagraphStyleAttributeName), paragraph}});
    s.attributedPlaceholder = NSAttributedString::make(text, attributes.get());
    s.placeholderText = NSString::make(text);
}

Style storedStyle() {
    NSUserDefaults& d = *NSUserDefaults::standardUserDefaults();
    Style s;
    s.placeholder = d.boolForKey(kPlaceholderOn);
    s.corners = d.boolForKey(kCornersOn);
    s.border = d.boolForKey(kBorderOn);
    if (s.placeholder) makePlaceholder(d, s);
    if (s.corners) s.cornerRadius = positiveOr(d.floatForKey(kCornerRadius), kDefaultCornerRadius);
    if (s.border) {
        s.borderWidth = positiveOr(d.floatForKey(kBorderWidth), kDefaultBorderWidth);
        auto color = storedColor(d, kBorderColor);
        s.borderColor = color ? UIColor::make(*color) : UIColor::named("systemGrayColor");
    } else {
        s.borderColor = UIColor::named("clearColor");
    }
    return s;
}

}  // namespace

void setInChat(bool value) {
    inChat = value;
}

const Style& currentStyle() {
    static const Style outsideAChat;
    return inChat ? derivedFromDefaults<storedStyle>() : outsideAChat;
}

// Runs on every layout pass: the selectors are spelled here so that no send looks one up by name.
void applyFrameStyle(const Style& style, UIView* view) {
    CALayer* layer = view->layer();
    const bool styled = style.corners || style.border;
    const double radius = style.corners ? style.cornerRadius : 0;
    objc::send<void>(layer, objc::selector<"setCornerRadius:">(), radius);
    objc::send<void>(layer, objc::selector<"setBorderWidth:">(), style.border ? style.borderWidth : 0);
    if (styled)
        objc::send<void(objc::id)>(layer, objc::selector<"setBorderColor:">(), style.borderColor.get());
    objc::send<void>(view, objc::selector<"setClipsToBounds:">(), radius > 0);
}

void applyFullStyle(const Style& style, UIView* textView) {
    if (!style.placeholder) {
        if (style.corners || style.border) applyFrameStyle(style, textView);
        return;
    }
    guardedPerform(textView, objc::selector<"setPlaceHolderColor:">(),
                   static_cast<objc::Object*>(style.placeholderColor.get()));
    guardedPerform(textView, objc::selector<"setPlaceHolderMultiLine:">(), true);
    guardedPerform(textView, objc::selector<"setAttributePlaceholder:">(),
                   static_cast<objc::Object*>(style.attributedPlaceholder.get()));
    guardedPerform(textView, objc::selector<"setPlaceHolder:">(),
                   static_cast<objc::Object*>(style.placeholderText.get()));
    applyFrameStyle(style, textView);
}

}  // namespace zn::input_box
