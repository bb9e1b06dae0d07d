#include "platform/uikit/table_view_controller.h"

#include "platform/uikit/screen.h"

struct UITableViewControllerMethods {
    static UITableViewController* controller(objc::Object* self) { return static_cast<UITableViewController*>(self); }

    static objc::Ref<> initWithStyle(objc::Object* self, objc::SEL, long style) {
        auto me = objc::send<objc::Ref<>>(self, "init");
        controller(self)->style_ = style;
        return me;
    }
    static void loadView(objc::Object* self, objc::SEL) {
        auto table = UITableView::make(UIScreen::mainScreen()->bounds(),
                                       static_cast<UITableViewStyle>(controller(self)->style_));
        table->setDataSource(self);
        table->setDelegate(self);
        controller(self)->setView(table.get());
    }
    static objc::Ref<> tableView(objc::Object* self, objc::SEL) {
        return objc::cast<UITableView>(controller(self)->view());
    }
    static void setTableView(objc::Object* self, objc::SEL, UITableView* table) { controller(self)->setView(table); }
    // The table edits along with its controller.
    static void setEditing(objc::Object* self, objc::SEL cmd, bool editing, bool animated) {
        objc::sendSuper<void>(UITableViewController::staticClass(), self, cmd, editing, animated);
        controller(self)->tableView()->setEditing(editing, animated);
    }

    static objc::Class define() {
        return objc::ClassBuilder<UITableViewController>("UITableViewController", UIViewController::staticClass())
            .method("initWithStyle:", initWithStyle)
            .method("loadView", loadView)
            .method("tableView", tableView)
            .method("setTableView:", setTableView)
            .method("setEditing:animated:", setEditing)
            .get();
    }
};

objc::Class UITableViewController::staticClass() {
    static const objc::Class cls = UITableViewControllerMethods::define();
    return cls;
}

objc::Ref<UITableViewController> UITableViewController::make(UITableViewStyle style, objc::Class cls) {
    auto made = objc::cast<UITableViewController>(cls->createInstance());
    objc::send<objc::Ref<>(long)>(made.get(), "initWithStyle:", static_cast<long>(style));
    return made;
}

namespace {
[[maybe_unused]] const objc::Class registered = UITableViewController::staticClass();
}  // namespace
