// The seven places the host gets fonts from: the font class's creators and the label's font, its creation
// and its attributed text. Each hands out the custom font at the asked size, or lets the host have its own.
#include "module/fonts/custom_font.h"
#include "module/fonts/font_installers.h"
#include "platform/foundation/foundation.h"
#include "platform/objc/exception.h"
#include "platform/uikit/attributed_string.h"

namespace zn {
namespace {

using fonts::customFontOfSize;

// Whether a hook takes the request: the switch is on and the request is not the module's own.
bool substituting() {
    return !fonts::isLookupInProgress() && fonts::isEnabled();
}

// The custom font at a font object's size, nil when there is none or the object answers no size.
objc::Ref<> replacementFor(objc::Object* font) {
    return objc::guarded(
        [&]() -> objc::Ref<> {
            if (!font || !objc::respondsToSelector(font, objc::sel("pointSize"))) return nullptr;
            return customFontOfSize(objc::send<double>(font, "pointSize"));
        },
        objc::Ref<>());
}

objc::Ref<> substitute(double size) {
    fonts::ensureCustomFontLoaded();
    return customFontOfSize(size);
}

objc::Slot<objc::Ref<>(double)> previousSystemFont;
objc::Ref<> systemFontOfSize(objc::Object* self, objc::SEL cmd, double size) {
    if (substituting())
        if (objc::Ref<> font = substitute(size)) return font;
    return previousSystemFont(self, cmd, size);
}

objc::Slot<objc::Ref<>(double, double)> previousWeightedSystemFont;
objc::Ref<> systemFontOfSizeWeight(objc::Object* self, objc::SEL cmd, double size, double weight) {
    if (substituting())
        if (objc::Ref<> font = substitute(size)) return font;
    return previousWeightedSystemFont(self, cmd, size, weight);
}

objc::Slot<objc::Ref<>(double)> previousBoldSystemFont;
objc::Ref<> boldSystemFontOfSize(objc::Object* self, objc::SEL cmd, double size) {
    if (substituting())
        if (objc::Ref<> font = substitute(size)) return font;
    return previousBoldSystemFont(self, cmd, size);
}

objc::Slot<objc::Ref<>(objc::id, double)> previousNamedFont;
objc::Ref<> fontWithNameSize(objc::Object* self, objc::SEL cmd, objc::Object* name, double size) {
    if (substituting())
        if (objc::Ref<> font = substitute(size)) return font;
    return previousNamedFont(self, cmd, name, size);
}

objc::Slot<void(objc::id)> previousSetFont;
void setFont(objc::Object* self, objc::SEL cmd, objc::Object* font) {
    if (font && substituting()) {
        fonts::ensureCustomFontLoaded();
        if (objc::Ref<> custom = replacementFor(font)) return previousSetFont(self, cmd, custom.get());
    }
    previousSetFont(self, cmd, font);
}

objc::Slot<objc::Ref<>(CGRect)> previousInitWithFrame;
objc::Ref<> initWithFrame(objc::Object* self, objc::SEL cmd, CGRect frame) {
    objc::Ref<> label = previousInitWithFrame(self, cmd, frame);
    if (label && fonts::isEnabled()) {
        fonts::ensureCustomFontLoaded();
        objc::guard([&] {
            if (objc::Ref<> custom = replacementFor(objc::send<objc::Ref<>>(label.get(), "font").get()))
                objc::send<void(objc::id)>(label.get(), "setFont:", custom.get());
        });
    }
    return label;
}

// A copy with every font run in the custom font at the run's size; nil when no run changed.
objc::Ref<NSAttributedString> withCustomFonts(const NSAttributedString* text) {
    objc::Ref<NSMutableAttributedString> copy = text->mutableCopy();
    bool changed = false;
    text->enumerateAttribute(NSFontAttributeName, {0, text->length()},
                             [&](objc::Object* value, NSRange run, bool*) {
                                 if (!objc::isKindOfClass(value, objc::getClass("UIFont"))) return;
                                 if (objc::Ref<> custom = replacementFor(value)) {
                                     copy->addAttribute(NSFontAttributeName, custom.get(), run);
                                     changed = true;
                                 }
                             });
    return changed ? objc::Ref<NSAttributedString>(copy) : nullptr;
}

objc::Slot<void(objc::id)> previousSetAttributedText;
void setAttributedText(objc::Object* self, objc::SEL cmd, objc::Object* text) {
    if (text && substituting()) {
        fonts::ensureCustomFontLoaded();
        auto* attributed = objc::cast<NSAttributedString>(text);
        if (attributed && fonts::isLoaded()) {
            objc::Ref<NSAttributedString> replaced =
                objc::guarded([&] { return withCustomFonts(attributed); }, objc::Ref<NSAttributedString>());
            if (replaced) return previousSetAttributedText(self, cmd, replaced.get());
        }
    }
    previousSetAttributedText(self, cmd, text);
}

}  // namespace

void installFontSubstitutionHooks() {
    objc::hookClassMessage("UIFont", "systemFontOfSize:", systemFontOfSize, previousSystemFont);
    objc::hookClassMessage("UIFont", "systemFontOfSize:weight:", systemFontOfSizeWeight,
                           previousWeightedSystemFont);
    objc::hookClassMessage("UIFont", "fontWithName:size:", fontWithNameSize, previousNamedFont);
    objc::hookClassMessage("UIFont", "boldSystemFontOfSize:", boldSystemFontOfSize, previousBoldSystemFont);
    objc::hookMessage("UILabel", "setFont:", setFont, previousSetFont);
    objc::hookMessage("UILabel", "initWithFrame:", initWithFrame, previousInitWithFrame);
    objc::hookMessage("UILabel", "setAttributedText:", setAttributedText, previousSetAttributedText);
}

}  // namespace zn
