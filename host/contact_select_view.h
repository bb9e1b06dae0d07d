#pragma once
// The app's contact picker: a list of the contacts of one scene (5: the group chats, else the people), with
// single or multiple choice. In multiple choice the chosen ones are kept in m_dicMultiSelect, keyed by user
// name; each change the user makes is told to the delegate with onSelectContact:.
#include <vector>

#include "host/contact.h"
#include "platform/foundation/nsdictionary.h"
#include "platform/uikit/table_view.h"

namespace host {

inline constexpr unsigned int kGroupChatScene = 5;

class ContactSelectView : public UIView {
public:
    static constexpr const char* kClassName = "ContactSelectView";
    static objc::Class staticClass();

    const std::vector<objc::Ref<CContact>>& contacts() const { return contacts_; }
    UITableView* tableView() const { return tableView_.get(); }
    bool isSelected(const CContact* contact) const;

    unsigned int groupScene = 0;                                             // m_uiGroupScene
    bool multiSelect = false;                                                // m_bMultiSelect
    objc::Ref<NSMutableDictionary> selection = NSMutableDictionary::make();  // m_dicMultiSelect

private:
    friend struct ContactSelectMethods;
    objc::WeakRef<objc::Object> delegate_;
    std::vector<objc::Ref<CContact>> contacts_;
    objc::Ref<UITableView> tableView_;
};

}  // namespace host
