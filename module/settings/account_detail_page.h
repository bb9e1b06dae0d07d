#pragma once
// CSAccountDetailViewController, "账号信息": who is signed in, which build runs on which phone, and how the
// app was signed. The signing rows show "加载中..." while the embedded profile is read off the main thread.
#include "module/settings/card_table_view_controller.h"

class CSAccountDetailViewController : public CSCardTableViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<CSAccountDetailViewController> make();

    NSArray* userItems() const { return userItems_.get(); }
    NSArray* appItems() const { return appItems_.get(); }
    NSArray* certItems() const { return certItems_.get(); }

private:
    friend struct AccountPageMethods;
    objc::Ref<NSArray> userItems_, appItems_, certItems_;
};
