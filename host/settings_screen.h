#pragma once
// The app's settings screen, reached from the "我" tab: its table is described in m_tableViewMgr, built once
// when the view loads.
#include "host/table_description.h"
#include "platform/uikit/view_controller.h"

namespace host {

class NewSettingViewController : public UIViewController {
public:
    static constexpr const char* kClassName = "NewSettingViewController";
    static objc::Class staticClass();
    // A new settings screen, not yet shown; nil when this release lacks the class.
    static objc::Ref<NewSettingViewController> make();

    WCTableViewManager* tableViewMgr() const { return tableViewMgr_.get(); }

private:
    friend struct SettingsScreenMethods;
    objc::Ref<WCTableViewManager> tableViewMgr_;
};

}  // namespace host
