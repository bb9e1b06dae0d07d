#pragma once
// The alerts and sheets the module's pages show: results with one "确定" button, questions, and action
// sheets anchored to the page on a tablet.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/alert_controller.h"

namespace zn::pages {

inline constexpr std::string_view kUnknownError = "未知错误";

struct Choice {
    std::string title;
    UIAlertActionStyle style = UIAlertActionStyle::normal;
    std::function<void()> action = {};
};

// A result: the title, the message ("未知错误" in place of an empty error description when `isError`) and
// one button "确定".
void showResult(UIViewController* page, std::string_view title, std::string_view message,
                bool isError = false);
// An alert or sheet with these choices, in order; each runs its action after the alert has gone.
objc::Ref<UIAlertController> present(UIViewController* page, std::string_view title, std::string_view message,
                                     std::vector<Choice> choices,
                                     UIAlertControllerStyle style = UIAlertControllerStyle::alert);

}  // namespace zn::pages
