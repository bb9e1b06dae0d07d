#pragma once
// CSCardTableViewController: the base of every settings page. Each section is one card row in a plain table;
// paddings above and below sections, footer texts and the view at the right of a card's title are the
// page's to override (topPaddingForSection:, bottomPaddingForSection:, rightViewForSection:,
// tableView:titleForFooterInSection:).
#include <string_view>
#include <vector>

#include "module/settings/setting_section.h"
#include "platform/uikit/table_view_controller.h"

class CSCardTableViewController : public UITableViewController {
public:
    static objc::Class staticClass();
    // An instance of `cls` (this class or a page's) sent initWithStyle: (plain unless told).
    static objc::Ref<CSCardTableViewController> make(objc::Class cls = staticClass(),
                                                     UITableViewStyle style = UITableViewStyle::plain);

    // The smallest positive normal double: a height the table treats as none.
    static constexpr double kNoHeight = 2.2250738585072014e-308;
    static constexpr double kSectionGap = 10;

    NSArray* sections() const { return sections_.get(); }
    void setSections(const std::vector<objc::Ref<CSSettingSection>>& sections);
    void configureAppearance(std::string_view title) {
        objc::send<void(objc::id)>(this, "configureAppearanceWithTitle:", NSString::make(title).get());
    }

private:
    friend struct CSCardTableViewControllerMethods;
    objc::Ref<NSArray> sections_ = NSArray::make();
};
