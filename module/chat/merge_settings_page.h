#pragma once
// WeChatMessageMergeSettingsController, "消息合并": message merge's switches, spacing sliders and pickers,
// with "重置" in the navigation bar. A caller creates it with make() and pushes it.
#include <string>

#include "platform/uikit/slider.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/table_view_controller.h"

class WeChatMessageMergeSettingsController : public UITableViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<WeChatMessageMergeSettingsController> make();

    // The detail texts of the two pickers' rows for the stored values.
    static std::string avatarPositionTitle(long position);
    static std::string timeWindowTitle(long seconds);

private:
    friend struct MergePageMethods;
    objc::Ref<UISwitch> enableSwitch_, hideLeftSwitch_, hideRightSwitch_, customLogicSwitch_;
    objc::Ref<UISlider> selfSlider_, otherSlider_, privateSlider_;
};
