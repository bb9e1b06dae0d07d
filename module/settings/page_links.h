#pragma once
// Which page each row of the main panel and of the feature pages opens, in one table: a row whose page is
// not built yet still shows, and its link is empty until the page joins.
#include <string_view>

#include "platform/uikit/view_controller.h"

namespace zn::settings {

using PageMaker = objc::Ref<UIViewController> (*)();

// The maker of the page the row titled `row` opens; nullptr when that page is not linked (or no such row).
PageMaker pageFor(std::string_view row);
// Pushes a new page for the row onto `from`'s navigation stack, animated; nothing when the row has no page.
void pushPageFor(std::string_view row, UIViewController* from);

}  // namespace zn::settings
