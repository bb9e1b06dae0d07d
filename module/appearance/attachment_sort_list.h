#pragma once
// CSAttachmentSortListViewController: the attachment panel's buttons of one kind of chat, in their stored
// order; rows move to reorder and swipe to hide or show again; every change is saved at once.
#include <string>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/table_view_controller.h"

class CSAttachmentSortListViewController : public UITableViewController {
public:
    static objc::Class staticClass();
    // initWithTitle:orderKey:hiddenKey:buttonInfos:notificationName:; each description is [identifier,
    // title, icon name, colour].
    static objc::Ref<CSAttachmentSortListViewController> make(std::string_view title,
                                                              std::string_view orderKey,
                                                              std::string_view hiddenKey,
                                                              NSArray* buttonInfos,
                                                              std::string_view notificationName);

    // The rows, each a dictionary with "identifier", "title", "iconName", "iconColor" and "hidden".
    NSMutableArray* items() const { return items_.get(); }
    // Stores the order and the hidden buttons, then posts the notification.
    void save() { objc::send<void>(this, "saveOrder"); }

private:
    friend struct SortListMethods;
    objc::Ref<NSString> orderKey_, hiddenKey_, notificationName_;
    objc::Ref<NSArray> buttonInfos_;
    objc::Ref<NSMutableArray> items_ = NSMutableArray::make();
};
