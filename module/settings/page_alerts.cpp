#include "module/settings/page_alerts.h"

#include "platform/foundation/nsblock.h"
#include "platform/uikit/device.h"

namespace zn::pages {

void showResult(UIViewController* page, std::string_view title, std::string_view message, bool isError) {
    present(page, title, isError && message.empty() ? kUnknownError : message, {{"确定"}});
}

objc::Ref<UIAlertController> present(UIViewController* page, std::string_view title, std::string_view message,
                                     std::vector<Choice> choices, UIAlertControllerStyle style) {
    auto alert = UIAlertController::make(title, message, style);
    for (Choice& choice : choices) {
        objc::Ref<NSBlock> handler;
        if (choice.action)
            handler = Block<void(objc::Object*)>::make(
                [action = std::move(choice.action)](objc::Object*) { action(); });
        alert->addAction(UIAlertAction::make(choice.title, choice.style, handler.get()));
    }
    if (style == UIAlertControllerStyle::actionSheet &&
        UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiom::pad) {
        if (auto popover = alert->popoverPresentationController()) {
            popover->setSourceView(page->view().get());
            popover->setSourceRect(page->view()->bounds());
        }
    }
    page->present(alert.get());
    return alert;
}

}  // namespace zn::pages
