#pragma once
// A row of the chat's table: it holds the message's cell view and gives it the whole row.
#include "host/message_cell_view.h"
#include "platform/uikit/table_view_cell.h"

namespace host {

class ChatTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kClassName = "ChatTableViewCell";
    static objc::Class staticClass();

    CommonMessageCellView* cellView() const { return cellView_.get(); }
    // Replaces the cell view shown, as a reused row takes another message.
    void setCellView(CommonMessageCellView* view) { objc::send<void(objc::id)>(this, "setCellView:", view); }

private:
    friend struct ChatTableViewCellMethods;
    objc::Ref<CommonMessageCellView> cellView_;
};

}  // namespace host
