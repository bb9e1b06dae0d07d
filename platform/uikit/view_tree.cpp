#include "platform/uikit/view_tree.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/uikit/button.h"
#include "platform/uikit/layer.h"
#include "platform/uikit/text_field.h"
#include "platform/uikit/text_view.h"

namespace uikit {
namespace {

std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string hex(const RGBAColor& c) {
    auto byte = [](double v) { return static_cast<int>(v * 255 + 0.5); };
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.red), byte(c.green), byte(c.blue));
    std::string out = text;
    if (c.alpha < 1) out += "@" + number(std::round(c.alpha * 100) / 100);
    return out;
}

// What a layer adds to its view's look: rounding, clipping and animations that run, only where set.
std::string layerDetails(const CALayer& layer) {
    std::string out;
    if (layer.cornerRadius() > 0) out += " corner=" + number(layer.cornerRadius());
    if (layer.masksToBounds()) out += " clips";
    for (const std::string& key : layer.animationKeys()) out += " animating=" + key;
    return out;
}

// A label's font and colour, where they are not the platform's 17-point regular black.
std::string labelDetails(UIView* view) {
    auto* label = objc::cast<UILabel>(view);
    if (!label) return {};
    std::string out;
    if (auto font = label->font(); font && (font->pointSize() != 17 || font->isBold()))
        out += " font=" + number(font->pointSize()) + (font->isBold() ? " bold" : "");
    if (auto color = label->textColor(); color && !(color->rgba() == RGBAColor{0, 0, 0, 1}))
        out += " color=" + hex(color->rgba());
    return out;
}

void describe(const UIView* view, int depth, std::string& out) {
    CGRect f = view->frame();
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::string(objc::className(view)) + " {" +
           number(f.origin.x) + "," + number(f.origin.y) + "," + number(f.size.width) + "," + number(f.size.height) +
           "}";
    if (view->isHidden()) out += " hidden";
    if (view->alpha() < 1) out += " alpha=" + number(view->alpha());
    if (view->tag() != 0) out += " tag=" + std::to_string(view->tag());
    if (auto text = shownText(view); !text.empty()) out += " \"" + text + "\"";
    out += layerDetails(*view->layer()) + labelDetails(const_cast<UIView*>(view));
    out += "\n";
    // A button's own title label is already told on the button's line.
    if (objc::cast<UIButton>(const_cast<UIView*>(view))) return;
    for (const auto& sub : view->subviews()) describe(sub, depth + 1, out);
}

}  // namespace

std::string shownText(const UIView* view) {
    auto* mutableView = const_cast<UIView*>(view);
    if (auto* button = objc::cast<UIButton>(mutableView)) return button->currentTitle();
    if (auto* label = objc::cast<UILabel>(mutableView)) return label->text();
    if (auto* field = objc::cast<UITextField>(mutableView)) return field->text();
    if (auto* textView = objc::cast<UITextView>(mutableView)) return textView->text();
    return {};
}

std::string describeViewTree(const UIView* root) {
    std::string out;
    if (root) describe(root, 0, out);
    return out;
}

}  // namespace uikit
