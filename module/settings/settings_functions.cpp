#include "module/settings/settings_functions.h"

#include "platform/uikit/application.h"
#include "platform/uikit/font.h"
#include "platform/uikit/table_view_controller.h"

namespace {

constexpr char kCardItemsKey[] = "cardItems";

// Settings the stand-in's table or controller may lack are applied where they exist, as on older systems.
template <class... A>
void sendIfAnswered(objc::Object* receiver, std::string_view selector, A... args) {
    if (receiver && objc::respondsToSelector(receiver, objc::sel(selector)))
        objc::send<void(A...)>(receiver, selector, args...);
}

}  // namespace

void CSConfigureTableControllerAppearance(UITableViewController* controller, NSString* title) {
    if (!controller) return;
    const std::string text = title ? title->utf8() : std::string();
    controller->setTitle(text);
    auto background = UIColor::named("systemBackgroundColor");
    auto table = controller->tableView();
    controller->view()->setBackgroundColor(background.get());
    if (table) table->setBackgroundColor(background.get());
    sendIfAnswered(table.get(), "setSeparatorStyle:", 0L);
    sendIfAnswered<objc::id>(table.get(), "setTableFooterView:", UIView::make().get());
    sendIfAnswered(table.get(), "setSectionHeaderTopPadding:", 0.0);

    auto titleLabel = UILabel::make(text, {{0, 0}, {200, 44}});
    titleLabel->setFont(UIFont::boldSystemFont(17).get());
    titleLabel->setTextColor(UIColor::named("labelColor").get());
    titleLabel->setTextAlignment(NSTextAlignment::center);
    if (objc::respondsToSelector(controller, objc::sel("navigationItem"))) {
        auto item = objc::send<objc::Ref<>>(controller, "navigationItem");
        sendIfAnswered<objc::id>(item.get(), "setTitleView:", titleLabel.get());
        sendIfAnswered(item.get(), "setLargeTitleDisplayMode:", 2L);  // never
    }
}

objc::Ref<CSSettingSection> CSCreateCardSection(NSString* title, NSArray* items) {
    auto holder = objc::send<objc::Ref<CSSettingItem>(objc::id, objc::id, objc::id, objc::id)>(
        CSSettingItem::staticClass(), "itemWithTitle:iconName:iconColor:detail:",
        title ? title : NSString::make("").get(), NSString::make("").get(), UIColor::named("clearColor").get(),
        NSString::make("CARD_VIEW").get());
    objc::setAssociatedObject(holder.get(), kCardItemsKey, items ? items : NSArray::make().get());
    return objc::send<objc::Ref<CSSettingSection>(objc::id, objc::id)>(
        CSSettingSection::staticClass(), "sectionWithHeader:items:", nullptr, NSArray::make({holder}).get());
}

bool CSIsDarkMode() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    return window && window->traitCollection()->userInterfaceStyle() == UIUserInterfaceStyle::dark;
}
