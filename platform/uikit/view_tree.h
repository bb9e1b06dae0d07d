#pragma once
// The view tree as text, one view a line, indented by depth: what a person would see of a screen.
//   UIWindow {0,0,390,844}
//     UILabel {16,100,200,20} "Hello"
#include <string>

class UIView;

namespace uikit {

std::string describeViewTree(const UIView* root);
// The text a person reads on the view itself: a button's current title, a label's, a field's or a text
// view's text; empty for any other view.
std::string shownText(const UIView* view);

}  // namespace uikit
