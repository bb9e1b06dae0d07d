#include "module/appearance/input_box_style.h"

#include "module/core/host/host_access.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/nsdictionary.h"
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

// A stored colour decoded once per stored value: the archive last seen is kept, so its identity tells a
// change.
class DecodedColor {
public:
    explicit DecodedColor(const char* key) : key_(key) {}
    std::optional<RGBAColor> get(NSUserDefaults& defaults) {
        objc::Ref<NSData> data = defaults.dataForKey(key_);
        if (data.get() != seen_.get()) {
            seen_ = data;
            color_ = data ? unarchivedColor(data.get()) : std::nullopt;
        }
        return color_;
    }

private:
    const char* key_;
    objc::Ref<NSData> seen_;
    std::optional<RGBAColor> color_;
};

// The objects a style is applied with, made again only when the style changes.
struct Made {
    Style style;
    objc::Ref<UIColor> textColor, borderColor;
    objc::Ref<NSAttributedString> placeholder;
    objc::Ref<NSString> plain;
};

const Made& madeFor(const Style& style) {
    static Made made;
    static bool any = false;
    if (any && made.style == style) return made;
    any = true;
    made.style = style;
    made.textColor = UIColor::make(style.textColor);
    made.borderColor =
        style.borderColor ? UIColor::make(*style.borderColor) : UIColor::named("systemGrayColor");
    auto paragraph = NSMutableParagraphStyle::make();
    paragraph->setAlignment(NSTextAlignment::left);
    auto font = style.bold ? UIFont::boldSystemFont(style.fontSize) : UIFont::systemFont(style.fontSize);
    auto attributes = NSDictionary::make({{NSString::make(NSFontAttributeName), font},
                                          {NSString::make(NSForegroundColorAttributeName), made.textColor},
                                          {NSString::make(NSParagraphStyleAttributeName), paragraph}});
    made.placeholder = NSAttributedString::make(style.text, attributes.get());
    made.plain = NSString::make(style.text);
    return made;
}

double positiveOr(float stored, double fallback) {
    return stored > 0 ? stored : fallback;
}

}  // namespace

void setInChat(bool value) {
    inChat = value;
}

Style currentStyle() {
    static DecodedColor textColor(kColor), borderColor(kBorderColor);
    NSUserDefaults& d = *NSUserDefaults::standardUserDefaults();
    Style s;
    s.placeholder = inChat && d.boolForKey(kPlaceholderOn);
    s.corners = inChat && d.boolForKey(kCornersOn);
    s.border = inChat && d.boolForKey(kBorderOn);
    if (s.placeholder) {
        if (auto text = d.stringForKey(kContent); text && !text->utf8().empty()) s.text = text->utf8();
        s.fontSize = positiveOr(d.floatForKey(kFontSize), kDefaultFontSize);
        s.bold = d.boolForKey(kBold);
        float opacity = d.floatForKey(kAlpha);
        double alpha = opacity != 0 || d.objectForKey(kAlpha) ? opacity : kDefaultOpacity;
        s.textColor = textColor.get(d).value_or(RGBAColor{0.5, 0.5, 0.5, 1});
        s.textColor.alpha = alpha;
    }
    if (s.corners) s.cornerRadius = positiveOr(d.floatForKey(kCornerRadius), kDefaultCornerRadius);
    if (s.border) {
        s.borderWidth = positiveOr(d.floatForKey(kBorderWidth), kDefaultBorderWidth);
        s.borderColor = borderColor.get(d);
    }
    return s;
}

void applyFrameStyle(const Style& style, UIView* view) {
    CALayer* layer = view->layer();
    if (!style.corners && !style.border) {
        layer->setCornerRadius(0);
        layer->setBorderWidth(0);
        view->setClipsToBounds(false);
        return;
    }
    const double radius = style.corners ? style.cornerRadius : 0;
    layer->setCornerRadius(radius);
    if (style.border) {
        layer->setBorderWidth(style.borderWidth);
        layer->setBorderColor(madeFor(style).borderColor.get());
    } else {
        layer->setBorderWidth(0);
        layer->setBorderColor(UIColor::named("clearColor").get());
    }
    view->setClipsToBounds(radius > 0);
}

void applyFullStyle(const Style& style, UIView* textView) {
    if (!style.placeholder) {
        if (style.corners || style.border) applyFrameStyle(style, textView);
        return;
    }
    const Made& made = madeFor(style);
    guardedPerform(textView, objc::sel("setPlaceHolderColor:"),
                   static_cast<objc::Object*>(made.textColor.get()));
    guardedPerform(textView, objc::sel("setPlaceHolderMultiLine:"), true);
    guardedPerform(textView, objc::sel("setAttributePlaceholder:"),
                   static_cast<objc::Object*>(made.placeholder.get()));
    guardedPerform(textView, objc::sel("setPlaceHolder:"), static_cast<objc::Object*>(made.plain.get()));
    applyFrameStyle(style, textView);
}

}  // namespace zn::input_box
