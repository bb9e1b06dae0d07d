#pragma once
// The app's table descriptions: a screen describes its table as sections of row descriptions, and the table
// manager answers the table view from them. A screen rebuilds its description (clearAllSection, then the
// sections again) and tells the manager to reloadTableView.
#include <string>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/image.h"
#include "platform/uikit/table_view.h"

namespace host {

// One row: what it shows and what it sends. A tap sends the action to the target (with the row description
// when the selector takes an argument); a switch row sends it with the switch instead, as its value changes.
class WCTableViewCellManager : public objc::Object {
public:
    static constexpr const char* kClassName = "WCTableViewCellManager";
    static objc::Class staticClass();

    // The cell as the table shows it now.
    objc::Ref<UITableViewCell> makeCell() const;
    // A tap on the row; switch rows take taps on their switch only.
    void select() const;

    objc::SEL action = nullptr;
    objc::WeakRef<objc::Object> target;
    std::string title, rightValue, badge;
    objc::Ref<UIImage> leftImage, rightImage;
    bool rightRedDot = false, selected = false;
    long accessoryType = 0;  // UITableViewCellAccessoryType
    bool isSwitch = false, on = false;
};

// The factory of the settings screens' rows.
class WCTableViewNormalCellManager : public WCTableViewCellManager {
public:
    static constexpr const char* kClassName = "WCTableViewNormalCellManager";
    static objc::Class staticClass();
};

class WCTableViewSectionManager : public objc::Object {
public:
    static constexpr const char* kClassName = "WCTableViewSectionManager";
    static objc::Class staticClass();
    static objc::Ref<WCTableViewSectionManager> make(std::string header = {});

    std::string header;
    objc::Ref<NSMutableArray> cells = NSMutableArray::make();  // WCTableViewCellManager
};

// The table's data source and delegate.
class WCTableViewManager : public objc::Object {
public:
    static constexpr const char* kClassName = "WCTableViewManager";
    static objc::Class staticClass();
    // Sent initWithFrame:style:.
    static objc::Ref<WCTableViewManager> make(CGRect frame,
                                              UITableViewStyle style = UITableViewStyle::grouped);

    UITableView* tableView() const { return tableView_.get(); }
    void addSection(WCTableViewSectionManager* section) { sections_->addObject(section); }
    void clearAllSections() { sections_->removeAllObjects(); }
    WCTableViewSectionManager* section(long index) const;
    long sectionCount() const { return static_cast<long>(sections_->count()); }
    WCTableViewCellManager* cell(NSIndexPath* path) const;

private:
    friend struct TableManagerMethods;
    objc::Ref<UITableView> tableView_;
    objc::Ref<NSMutableArray> sections_ = NSMutableArray::make();  // WCTableViewSectionManager
};

}  // namespace host
