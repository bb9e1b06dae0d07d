#include "module/settings/page_text.h"

#include "module/settings/card_table_view_controller.h"
#include "module/settings/card_view_helper.h"
#include "module/settings/setting_table_view_cell.h"

namespace zn::settings {
namespace {

std::string describeRow(const CSSettingTableViewCell* row) {
    std::string line = "    ";
    auto item = objc::cast<CSSettingItem>(row->currentItem());
    if (item && !row->iconImageView()->isHidden()) line += "(" + item->iconName() + ") ";
    line += row->titleLabel()->text();
    if (!row->detailLabel()->isHidden() && !row->detailLabel()->text().empty())
        line += "  " + row->detailLabel()->text();
    if (!row->chevronImageView()->isHidden()) line += "  >";
    if (!row->settingSwitch()->isHidden()) line += row->settingSwitch()->isOn() ? "  [on]" : "  [off]";
    return line + "\n";
}

std::string describeCard(const UIView* card) {
    auto title = objc::cast<UILabel>(card->viewWithTag(CSCardViewHelper::Tag::title));
    std::string text = "  card " + (title ? title->text() : std::string()) + "\n";
    for (long index = 0;; ++index) {
        auto row = objc::cast<CSSettingTableViewCell>(card->viewWithTag(CSCardViewHelper::Tag::firstRow + index));
        if (!row) return text;
        text += describeRow(row.get());
    }
}

}  // namespace

std::string describeSettingsPage(CSCardTableViewController* page) {
    std::string text = "page " + page->title() + "\n";
    auto table = page->tableView();
    table->layoutIfNeeded();
    for (long section = 0; section < table->numberOfSections(); ++section) {
        if (table->numberOfRowsInSection(section) > 0) {
            auto path = NSIndexPath::make(0, section);
            table->scrollToRow(path.get());
            table->layoutIfNeeded();
            if (auto cell = table->cellForRow(path.get()))
                if (auto card = cell->viewWithTag(CSCardViewHelper::Tag::card)) text += describeCard(card.get());
        }
        auto note = stringValue(objc::send<objc::Ref<>(objc::id, long)>(page, "tableView:titleForFooterInSection:",
                                                                        table.get(), section));
        if (note && !note->empty()) text += "  note " + *note + "\n";
    }
    return text;
}

namespace {

objc::Ref<NSString> pageText(objc::Object* self, objc::SEL) {
    return NSString::make(describeSettingsPage(static_cast<CSCardTableViewController*>(self)));
}

[[maybe_unused]] const bool answersPageText =
    objc::addMethod(CSCardTableViewController::staticClass(), objc::sel("zn_pageText"), pageText);

}  // namespace
}  // namespace zn::settings
