/*
 * Draws each kind of view's own content with Cairo. drawViewContent tests the view against a fixed
 * list of classes in order and hands it to the first drawer that matches, so a view of none of
 * these classes draws nothing here. Labels, fields and text views build a TextStyle from the
 * view's font, colour and line count and pass it to graphics::drawText. Images go to
 * graphics::drawImage, while switches, blurs and bars are filled Cairo paths. A colour the view
 * leaves unset falls back to a named system colour through colorOr, and every drawer works in the
 * view's bounds.
 */
#include "platform/graphics/view_content.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/image_drawing.h"
#include "platform/graphics/text_drawing.h"
#include "platform/uikit/bar_appearance.h"
#include "platform/uikit/button.h"
#include "platform/uikit/image.h"
#include "platform/uikit/image_view.h"
#include "platform/uikit/label.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/text_field.h"
#include "platform/uikit/text_metrics.h"
#include "platform/uikit/text_view.h"
#include "platform/uikit/visual_effect_view.h"

namespace {

// The platform's switch: a 51 × 31 pill with a 27-point knob, grey when off.
constexpr CGSize kSwitchSize{51, 31};
// The knob's radius is half the track's height less this inset: 31 / 2 − 2 = 13.5, which gives the
// 27-point knob.
constexpr double kKnobInset = 2;
const RGBAColor kSwitchOffTrack{0.91, 0.91, 0.92, 1};
// The platform's text view sets its text 8 points from the top and 5 from the sides.
constexpr double kTextViewInsetTop = 8, kTextViewInsetSide = 5;
// Used for the placeholder whenever the field's text is empty, in place of the field's text
// colour.
const RGBAColor kPlaceholderColor{0.24, 0.24, 0.26, 0.3};

// Resolves an optional colour to the set colour's RGBA, or else to that of the system colour named
// by `fallback`.
RGBAColor colorOr(const objc::Ref<UIColor>& color, std::string_view fallback) {
    if (color) return color->rgba();
    return UIColor::named(fallback)->rgba();
}

// Whether the layout metric gives the text one line within `width`.
bool fitsOnOneLine(std::string_view text, const UIFont* font, double width) {
    // A missing font never fits, so its text is wrapped and truncated to the box. The half-point
    // slack lets text measured at 100.4 points count as fitting a 100-point box.
    return font && uikit::measureText(text, *font).width <= width + 0.5;
}

// The label's own alignment and line count pass straight through. The last style field only has an
// effect when numberOfLines is 1: it then draws metric-fitting text whole on one line.
void drawLabel(cairo_t* cr, UILabel& label) {
    auto font = label.font();
    std::string text = label.text();
    CGRect bounds = label.bounds();
    graphics::TextStyle style{font.get(),
                              colorOr(label.textColor(), "labelColor"),
                              label.textAlignment(),
                              label.numberOfLines(),
                              true,
                              fitsOnOneLine(text, font.get(), bounds.size.width)};
    graphics::drawText(cr, text, style, bounds);
}

void drawTextField(cairo_t* cr, UITextField& field) {
    auto font = field.font();
    std::string text = field.text();
    // An empty text shows the placeholder instead, drawn in the fixed placeholder grey rather than
    // the field's text colour.
    bool showsPlaceholder = text.empty();
    RGBAColor color = showsPlaceholder
                          ? kPlaceholderColor
                          : colorOr(objc::send<objc::Ref<UIColor>>(&field, "textColor"), "labelColor");
    std::string shown = showsPlaceholder ? field.placeholder() : text;
    // A field always draws one line in natural alignment, centred vertically. Fit is measured on
    // what is shown, which is the placeholder when the text is empty.
    graphics::TextStyle style{font.get(), color, NSTextAlignment::natural,
                              1,          true,  fitsOnOneLine(shown, font.get(), field.bounds().size.width)};
    graphics::drawText(cr, shown, style, field.bounds());
}

// A text view draws as many lines as the text needs (maxLines 0). Its box is the bounds inset 8
// points at the top and bottom and 5 at the sides, and the text stays at the top rather than being
// centred.
void drawTextView(cairo_t* cr, UITextView& view) {
    auto font = view.font();
    graphics::TextStyle style{font.get(),
                              colorOr(objc::send<objc::Ref<UIColor>>(&view, "textColor"), "labelColor"),
                              NSTextAlignment::natural, 0, false};
    CGRect box = UIEdgeInsetsInsetRect(
        view.bounds(), {kTextViewInsetTop, kTextViewInsetSide, kTextViewInsetTop, kTextViewInsetSide});
    graphics::drawText(cr, view.text(), style, box);
}

void drawSwitch(cairo_t* cr, UISwitch& control) {
    CGRect b = control.bounds();
    // The track keeps its fixed 51 × 31 size whatever the bounds are, centred in them. With 61 ×
    // 41 bounds at the origin, it starts at (5, 5).
    CGRect track{{b.origin.x + (b.size.width - kSwitchSize.width) / 2,
                  b.origin.y + (b.size.height - kSwitchSize.height) / 2},
                 kSwitchSize};
    // Half the height, 15.5, which makes both ends of the track fully round.
    double radius = kSwitchSize.height / 2;
    graphics::setSourceColor(
        cr, control.isOn() ? colorOr(control.onTintColor(), "systemGreenColor") : kSwitchOffTrack);
    graphics::roundedRectPath(cr, track.origin.x, track.origin.y, track.size.width, track.size.height,
                              radius);
    cairo_fill(cr);
    double knob = radius - kKnobInset;
    // The knob's centre sits one track radius in from the end it rests at: the right end when on,
    // the left end when off. For a track at x 5, that is 40.5 or 20.5.
    double x = control.isOn() ? CGRectGetMaxX(track) - radius : track.origin.x + radius;
    // The earlier cairo_fill cleared the track's path, so this arc starts a path of its own.
    cairo_arc(cr, x, CGRectGetMidY(track), knob, 0, 2 * std::numbers::pi);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// Draws nothing without an image. The tint colour passed along defaults to system blue when the
// view has none.
void drawImageView(cairo_t* cr, UIImageView& view) {
    if (auto image = view.image())
        graphics::drawImage(cr, *image, view.bounds(), view.contentMode(),
                            colorOr(view.tintColor(), "systemBlueColor"));
}

// The button's title is its label's to draw; its image sits in the middle.
void drawButton(cairo_t* cr, UIButton& button) {
    // Uses the image for the button's current state, placed by the center content mode and tinted
    // system blue whatever the button's own tint is.
    if (auto image = button.imageForState(button.state()))
        graphics::drawImage(cr, *image, button.bounds(), UIViewContentMode::center,
                            UIColor::named("systemBlueColor")->rgba());
}

// Blur is honest enough as a tint of its material: light styles a milky white, dark ones a smoky black.
void drawBlur(cairo_t* cr, UIVisualEffectView& view) {
    auto blur = objc::cast<UIBlurEffect>(view.effect());
    // Only blur effects are drawn; any other effect, or no effect at all, leaves the view bare.
    if (!blur) return;
    // Only the dark style gets the smoky tint, and every other blur style falls to the light one.
    bool dark = blur->style() == UIBlurEffectStyle::dark;
    RGBAColor tint = dark ? RGBAColor{0.11, 0.11, 0.12, 0.72} : RGBAColor{0.97, 0.97, 0.97, 0.8};
    graphics::setSourceColor(cr, tint);
    CGRect b = view.bounds();
    cairo_rectangle(cr, b.origin.x, b.origin.y, b.size.width, b.size.height);
    cairo_fill(cr);
}

// A bar's background runs up under the status bar above it and ends in a hairline: the bar tint, else the
// standard appearance's colour, else the translucent system material.
void drawNavigationBar(cairo_t* cr, UINavigationBar& bar) {
    // The fill used when there is no bar tint, no appearance background and no opaque appearance:
    // a near-white at 94% opacity.
    RGBAColor fill{0.97, 0.97, 0.97, 0.94};
    auto appearance = uikit::standardAppearance(&bar);
    if (auto tint = bar.barTintColor())
        fill = tint->rgba();
    else if (auto color = appearance->backgroundColor())
        fill = color->rgba();
    else if (appearance->isOpaque())
        fill = UIColor::named("systemBackgroundColor")->rgba();
    CGRect b = bar.bounds();
    // How far the bar's frame sits below the top of its parent, never negative. The fill is
    // stretched up by this much, so a bar at y 20 also covers the 20 points above it.
    double above = std::max(0.0, bar.frame().origin.y);
    graphics::setSourceColor(cr, fill);
    cairo_rectangle(cr, b.origin.x, b.origin.y - above, b.size.width, b.size.height + above);
    cairo_fill(cr);
    // A half-point black line at 30% opacity, drawn just inside the bar's bottom edge.
    graphics::setSourceColor(cr, {0, 0, 0, 0.3});
    cairo_rectangle(cr, b.origin.x, b.origin.y + b.size.height - 0.5, b.size.width, 0.5);
    cairo_fill(cr);
}

}  // namespace

namespace graphics {

// The radius is clamped to between 0 and half the shorter side, so a 40 × 10 rectangle asked for
// radius 8 gets 5. cairo_new_sub_path keeps the path from joining a point already in it.
void roundedRectPath(cairo_t* cr, double x, double y, double width, double height, double radius) {
    radius = std::clamp(radius, 0.0, std::min(width, height) / 2);
    cairo_new_sub_path(cr);
    // A radius of zero or less after clamping falls back to a plain rectangle.
    if (radius <= 0) return cairo_rectangle(cr, x, y, width, height);
    constexpr double quarter = std::numbers::pi / 2;
    // Quarter arcs run clockwise from the top-right corner, and Cairo joins them with straight
    // edges. cairo_close_path adds the top edge, back to where the first arc began.
    cairo_arc(cr, x + width - radius, y + radius, radius, -quarter, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, quarter);
    cairo_arc(cr, x + radius, y + height - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void drawViewContent(cairo_t* cr, UIView& view) {
    if (auto* label = objc::cast<UILabel>(&view)) return drawLabel(cr, *label);
    if (auto* field = objc::cast<UITextField>(&view)) return drawTextField(cr, *field);
    if (auto* text = objc::cast<UITextView>(&view)) return drawTextView(cr, *text);
    if (auto* control = objc::cast<UISwitch>(&view)) return drawSwitch(cr, *control);
    if (auto* image = objc::cast<UIImageView>(&view)) return drawImageView(cr, *image);
    if (auto* button = objc::cast<UIButton>(&view)) return drawButton(cr, *button);
    if (auto* blur = objc::cast<UIVisualEffectView>(&view)) return drawBlur(cr, *blur);
    if (auto* bar = objc::cast<UINavigationBar>(&view)) return drawNavigationBar(cr, *bar);
}

}  // namespace graphics
