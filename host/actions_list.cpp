#include "host/actions_list.h"

#include "host/host_class.h"
#include "host/send_if_answered.h"
#include "platform/uikit/index_path.h"
#include "platform/uikit/table_view_cell.h"

namespace host {
namespace {

// The app's own action: the tool view of this release does not perform it, so picking it only closes the
// list.
const MYActionsViewController::Action kFavorites{"onFavoriteAction", "收藏", "favorites"};

}  // namespace

struct ActionsListMethods {
    static MYActionsViewController* list(objc::Object* self) {
        return static_cast<MYActionsViewController*>(self);
    }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(MYActionsViewController::staticClass(), self, cmd);
        list(self)->setTitle("更多");
        sendIfAnswered(self, "initData");
        list(self)->tableView()->reloadData();
    }
    static void initData(objc::Object* self, objc::SEL) { list(self)->actions_ = {kFavorites}; }
    static void addAction(objc::Object* self, objc::SEL, objc::Object* identifier, objc::Object* name,
                          objc::Object* icon) {
        list(self)->actions_.push_back({stringValue(identifier).value_or(""), stringValue(name).value_or(""),
                                        stringValue(icon).value_or("")});
    }

    static long numberOfRows(objc::Object* self, objc::SEL, objc::Object*, long) {
        return static_cast<long>(list(self)->actions_.size());
    }
    static objc::Ref<UITableViewCell> cellForRow(objc::Object* self, objc::SEL, objc::Object*,
                                                 NSIndexPath* path) {
        auto cell = UITableViewCell::make("MYActionCell");
        const auto& actions = list(self)->actions_;
        if (path->row() >= 0 && path->row() < static_cast<long>(actions.size()))
            cell->textLabel()->setText(actions[static_cast<std::size_t>(path->row())].name);
        return cell;
    }
    // The list goes away first; then the tool view performs the action, as the app does.
    static void didSelectRow(objc::Object* self, objc::SEL, UITableView* table, NSIndexPath* path) {
        table->deselectRow(path);
        const auto& actions = list(self)->actions_;
        if (path->row() < 0 || path->row() >= static_cast<long>(actions.size())) return;
        const std::string identifier = actions[static_cast<std::size_t>(path->row())].identifier;
        auto toolView = list(self)->toolView_.lock();
        list(self)->dismiss(false);
        if (toolView) sendIfAnswered(toolView.get(), identifier);
    }
};

objc::Class MYActionsViewController::staticClass() {
    using M = ActionsListMethods;
    static const objc::Class cls =
        HostClass<MYActionsViewController>(kClassName, UITableViewController::staticClass())
            .method("viewDidLoad", M::viewDidLoad)
            .method("initData", M::initData)
            .method("addAction:name:icon:", M::addAction)
            .method("tableView:numberOfRowsInSection:", M::numberOfRows)
            .method("tableView:cellForRowAtIndexPath:", M::cellForRow)
            .method("tableView:didSelectRowAtIndexPath:", M::didSelectRow)
            .get();
    return cls;
}

objc::Ref<MYActionsViewController> MYActionsViewController::showFor(MMInputToolView* toolView) {
    objc::Class cls = staticClass();
    if (!cls || !toolView) return nullptr;
    objc::Ref<UIViewController> screen;
    for (auto at = toolView->nextResponder(); at && !screen; at = at->nextResponder())
        screen = objc::cast<UIViewController>(at);
    if (!screen) return nullptr;
    auto list =
        objc::cast<MYActionsViewController>(UITableViewController::make(UITableViewStyle::plain, cls));
    list->toolView_ = toolView;
    screen->present(list.get(), false);
    return list;
}

}  // namespace host
