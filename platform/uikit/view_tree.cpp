#include "platform/uikit/view_tree.h"

#include <sstream>

#include "platform/uikit/button.h"
#include "platform/uikit/text_field.h"
#include "platform/uikit/text_view.h"

namespace uikit {
namespace {

std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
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
