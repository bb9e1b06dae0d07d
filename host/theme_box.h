#pragma once
// The side drawer: ThemeBoxConfig keeps the drawer's actions (dictionaries with "action", "name" and "icon"),
// ThemeBoxDrawerActionViewController lists them (filled in initData, addAction:name:icon: appends one), and a
// tap runs ThemeBoxUtil's class operation panelActionWithIndex: with the row's index.
#include <string>
#include <vector>

#include "platform/foundation/foundation.h"
#include "platform/uikit/table_view_controller.h"

namespace host {

class ThemeBoxConfig : public objc::Object {
public:
    static constexpr const char* kClassName = "ThemeBoxConfig";
    static objc::Class staticClass();
    static ThemeBoxConfig* sharedConfig();  // nil when this release lacks the class

    NSMutableArray* drawerActions() const { return drawerActions_.get(); }

private:
    friend struct ThemeBoxMethods;
    objc::Ref<NSMutableArray> drawerActions_ = NSMutableArray::make();
};

class ThemeBoxDrawerActionViewController : public UITableViewController {
public:
    static constexpr const char* kClassName = "ThemeBoxDrawerActionViewController";
    static objc::Class staticClass();
    // Presents the drawer over `from`; nil when this release lacks it.
    static objc::Ref<ThemeBoxDrawerActionViewController> showFrom(UIViewController* from);
};

class ThemeBoxUtil : public objc::Object {
public:
    static constexpr const char* kClassName = "ThemeBoxUtil";
    static objc::Class staticClass();
    // The app's own drawer actions the util has run, by action name, oldest first.
    static const std::vector<std::string>& performed();
};

}  // namespace host
