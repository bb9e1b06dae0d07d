#include "host/chat_table_view_cell.h"

#include "host/host_class.h"

namespace host {

struct ChatTableViewCellMethods {
    static ChatTableViewCell* cell(objc::Object* self) { return static_cast<ChatTableViewCell*>(self); }

    static void setCellView(objc::Object* self, objc::SEL, CommonMessageCellView* view) {
        ChatTableViewCell* c = cell(self);
        if (c->cellView_.get() == view) return;
        if (c->cellView_) c->cellView_->removeFromSuperview();
        c->cellView_ = view;
        if (view) c->contentView()->addSubview(view);
        c->setNeedsLayout();
    }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(ChatTableViewCell::staticClass(), self, cmd);
        ChatTableViewCell* c = cell(self);
        if (c->cellView_) c->cellView_->setFrame(c->contentView()->bounds());
    }
};

objc::Class ChatTableViewCell::staticClass() {
    static const objc::Class cls = HostClass<ChatTableViewCell>(kClassName, UITableViewCell::staticClass())
                                       .field<&ChatTableViewCell::cellView_>("cellView")
                                       .method("setCellView:", ChatTableViewCellMethods::setCellView)
                                       .method("layoutSubviews", ChatTableViewCellMethods::layoutSubviews)
                                       .get();
    return cls;
}

}  // namespace host
