#pragma once
// CSSettingTableViewCell: one row of a card: icon, title, detail, and a chevron or a switch by the item's kind.
#include <string_view>

#include "module/settings/setting_item.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/table_view.h"

class CSSettingTableViewCell : public UITableViewCell {
public:
    static objc::Class staticClass();
    static constexpr std::string_view kReuseIdentifier = "CSSettingTableViewCell";
    static objc::Ref<CSSettingTableViewCell> make();
    static void registerTo(UITableView* table) {
        objc::send<void(objc::id)>(staticClass(), "registerToTableView:", table);
    }

    void configure(objc::Object* item) { objc::send<void(objc::id)>(this, "configureWithItem:", item); }
    void setShouldAlignRight(bool right) { objc::send<void>(this, "setShouldAlignRight:", right); }
    // What the row shows, for people and tests.
    objc::Ref<> currentItem() const { return currentItem_; }
    UISwitch* settingSwitch() const { return settingSwitch_.get(); }
    UIImageView* iconImageView() const { return iconImageView_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    UILabel* detailLabel() const { return detailLabel_.get(); }
    UIImageView* chevronImageView() const { return chevronImageView_.get(); }
    // The title follows the icon's place (the icon shown or not), or else starts at the leading margin.
    bool titleFollowsIcon() const { return titleFollowsIcon_; }

    // Points, from the leading and trailing edges.
    static constexpr double kMargin = 20, kIconSize = 20, kTitleGap = 12, kTrailing = 16, kDetailGap = 8;
    static constexpr CGSize kChevronSize{10, 16};

private:
    friend struct CSSettingTableViewCellMethods;
    bool shouldAlignRight_ = false;
    objc::Ref<UISwitch> settingSwitch_;
    objc::Ref<UIImageView> iconImageView_;
    objc::Ref<UILabel> titleLabel_, detailLabel_;
    objc::Ref<UIImageView> chevronImageView_;
    // Stands for the pair of leading constraints: which of the two is active.
    bool titleFollowsIcon_ = true;
    objc::Ref<> currentItem_;
};
