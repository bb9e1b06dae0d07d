#pragma once
// The app's "我" tab: the user's head image (tag 101) and name at the top, and a row "设置" that opens the
// app's settings screen when this release has one.
#include "platform/uikit/label.h"
#include "platform/uikit/table_view.h"
#include "platform/uikit/view_controller.h"

namespace host {

inline constexpr const char* kMeTitle = "我";
inline constexpr const char* kSettingsRowTitle = "设置";
inline constexpr long kProfileHeadImageTag = 101;

class MeViewController : public UIViewController {
public:
    static constexpr const char* kClassName = "MeViewController";
    static objc::Class staticClass();
    static objc::Ref<MeViewController> make();

    // Nil until the view loads.
    UIView* headImageView() const { return headImageView_.get(); }
    UITableView* tableView() const { return tableView_.get(); }

private:
    friend struct MePageMethods;
    objc::Ref<UIView> headImageView_;
    objc::Ref<UILabel> nameLabel_;
    objc::Ref<UITableView> tableView_;
};

}  // namespace host
