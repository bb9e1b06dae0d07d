#pragma once
// Table view controllers: a controller whose view is a table, with itself as the table's data source and
// delegate. Subclasses answer the table's questions with runtime methods of their own.
#include "platform/uikit/table_view.h"
#include "platform/uikit/view_controller.h"

class UITableViewController : public UIViewController {
public:
    static objc::Class staticClass();
    // An instance of `cls` (UITableViewController or a subclass) sent initWithStyle:.
    static objc::Ref<UITableViewController> make(UITableViewStyle style = UITableViewStyle::plain,
                                                 objc::Class cls = staticClass());

    // Loads the view first, as view() does.
    objc::Ref<UITableView> tableView() const { return objc::send<objc::Ref<UITableView>>(this, "tableView"); }

private:
    friend struct UITableViewControllerMethods;
    long style_ = static_cast<long>(UITableViewStyle::plain);
};
