#pragma once
// CSChatAttachmentSettingsViewController, "聊天按钮布局": the attachment panel's grid, where it applies, and
// the order lists of the three kinds of chat.
#include "module/settings/card_table_view_controller.h"

class CSChatAttachmentSettingsViewController : public CSCardTableViewController {
public:
    static objc::Class staticClass();
    static objc::Ref<CSChatAttachmentSettingsViewController> make();

    // Reads the switches again and rebuilds the sections.
    void rebuild();

private:
    friend struct AttachmentPageMethods;
    bool isEnabled_ = false, isOfficialSortEnabled_ = false, isPrivateSortEnabled_ = false,
         isGroupSortEnabled_ = false;
};
