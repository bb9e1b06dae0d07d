#pragma once
// The input toolbar's action list: a sheet of actions over the chat, each named by a selector that the chat's
// input tool view performs when the action is picked. The list is filled in initData; addAction:name:icon:
// appends one.
#include <string>
#include <vector>

#include "host/input_tool_view.h"
#include "platform/uikit/table_view_controller.h"

namespace host {

class MYActionsViewController : public UITableViewController {
public:
    static constexpr const char* kClassName = "MYActionsViewController";
    static objc::Class staticClass();
    // Opens the list for the tool view, presented from the screen the tool view is in; nil when this release
    // lacks the list or the tool view is in no screen.
    static objc::Ref<MYActionsViewController> showFor(MMInputToolView* toolView);

    struct Action {
        std::string identifier, name, icon;
    };
    const std::vector<Action>& actions() const { return actions_; }

private:
    friend struct ActionsListMethods;
    std::vector<Action> actions_;
    objc::WeakRef<MMInputToolView> toolView_;
};

}  // namespace host
