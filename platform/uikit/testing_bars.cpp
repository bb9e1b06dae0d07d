#include "platform/uikit/testing_bars.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/uikit/application.h"
#include "platform/uikit/navigation_bar.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/toolbar.h"
#include "platform/uikit/window.h"

namespace uikit::testing {
namespace {

struct BarButton {
    std::string title;
    bool enabled;
    std::function<void()> tap;
};

objc::Ref<UINavigationController> shownNavigationController() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    auto top = window ? window->rootViewController() : nullptr;
    while (top && top->presentedViewController()) top = top->presentedViewController();
    if (!top) throw std::logic_error("no screen shows");
    if (auto navigation = objc::cast<UINavigationController>(top)) return navigation;
    if (auto navigation = top->navigationController()) return navigation;
    throw std::logic_error("the screen on top is in no navigation controller, so it shows no bars");
}

void addItems(std::vector<BarButton>& buttons, const std::vector<objc::Ref<UIBarButtonItem>>& items) {
    for (const auto& item : items)
        buttons.push_back({item->displayedTitle(), item->isEnabled(), [item] { item->sendAction(); }});
}

// In the order a person's eye meets them: the bar's left side or back button, its right side, the toolbar.
std::vector<BarButton> shownButtons(const objc::Ref<UINavigationController>& navigation) {
    std::vector<BarButton> buttons;
    if (auto bar = navigation->navigationBar(); !bar->isHidden()) {
        if (auto top = bar->topItem()) {
            auto left = top->leftBarButtonItems();
            auto back = bar->backButtonTitle();
            // Items on the left take the back button's place.
            if (left.empty() && !back.empty())
                buttons.push_back({back, true, [navigation] { navigation->pop(); }});
            addItems(buttons, left);
            addItems(buttons, top->rightBarButtonItems());
        }
    }
    if (auto toolbar = navigation->toolbar(); !toolbar->isHidden()) addItems(buttons, toolbar->items());
    return buttons;
}

}  // namespace

void tapBarButton(std::string_view title) {
    std::string offered;
    for (const auto& button : shownButtons(shownNavigationController())) {
        if (button.title == title && button.enabled) return button.tap();
        if (!button.title.empty()) offered += (offered.empty() ? "" : ", ") + button.title;
    }
    throw std::logic_error("no enabled bar button \"" + std::string(title) +
                           "\" shows (showing: " + (offered.empty() ? "none" : offered) + ")");
}

}  // namespace uikit::testing
