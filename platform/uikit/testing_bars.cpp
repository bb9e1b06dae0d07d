#include "platform/uikit/testing_bars.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/uikit/application.h"
#include "platform/uikit/bar_item_views.h"
#include "platform/uikit/navigation_bar.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/tab_bar_controller.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/toolbar.h"
#include "platform/uikit/window.h"

namespace uikit::testing {
namespace {

objc::Ref<UINavigationController> shownNavigationController() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    auto top = window ? window->rootViewController() : nullptr;
    while (top && top->presentedViewController()) top = top->presentedViewController();
    if (auto tabs = objc::cast<UITabBarController>(top)) top = tabs->selectedViewController();
    if (!top) throw std::logic_error("no screen shows");
    if (auto navigation = objc::cast<UINavigationController>(top)) return navigation;
    if (auto navigation = top->navigationController()) return navigation;
    throw std::logic_error("the screen on top is in no navigation controller, so it shows no bars");
}

// The buttons of a bar that shows, in the order a person's eye meets them.
void addButtons(std::vector<objc::Ref<UIBarItemButton>>& buttons, const UIView& bar, const UIView& container) {
    if (bar.isHidden() || bar.superview().get() != &container) return;
    for (const auto& view : bar.subviews())
        if (auto button = objc::cast<UIBarItemButton>(view); button && !button->isHidden()) buttons.push_back(button);
}

}  // namespace

void tapBarButton(std::string_view title) {
    auto navigation = shownNavigationController();
    auto container = navigation->view();
    container->layoutIfNeeded();  // what a person sees once the pending layout passes have run
    std::vector<objc::Ref<UIBarItemButton>> buttons;
    addButtons(buttons, *navigation->navigationBar(), *container);
    addButtons(buttons, *navigation->toolbar(), *container);
    std::string offered;
    for (const auto& button : buttons) {
        if (button->currentTitle() == title && button->isEnabled()) return tap(button);
        if (!button->currentTitle().empty()) offered += (offered.empty() ? "" : ", ") + button->currentTitle();
    }
    throw std::logic_error("no enabled bar button \"" + std::string(title) +
                           "\" shows (showing: " + (offered.empty() ? "none" : offered) + ")");
}

void tapBackButton() {
    const std::string title = shownNavigationController()->navigationBar()->backButtonTitle();
    if (title.empty()) throw std::logic_error("no back button shows: there is no screen to go back to");
    tapBarButton(title);
}

}  // namespace uikit::testing
