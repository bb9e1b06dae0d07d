/*
 * Implements the toolbox drawer. A process-wide config holds the drawer entries as dictionaries of
 * action, name and icon. The drawer, a table view controller, refills that list with the app's own
 * entries when its view loads, and others can append entries with addAction:name:icon:. It shows
 * one row per entry; on a tap it closes and asks the util class to run the entry at that index.
 * The util runs only the app's own actions and records each one in a list that performed() reads.
 */
#include "host/theme_box.h"

#include "host/host_class.h"
#include "host/send_if_answered.h"
#include "platform/uikit/index_path.h"
#include "platform/uikit/table_view_cell.h"

namespace host {
namespace {

// The app's own drawer entries.
const char* const kOwnActions[][2] = {{"themeSkin", "主题皮肤"}, {"darkMode", "深色模式"}};

// A function-local static, so the list exists on first use; it grows with each run and nothing
// here clears it.
std::vector<std::string>& performedActions() {
    static std::vector<std::string> performed;
    return performed;
}

objc::Ref<NSDictionary> entry(objc::Object* action, objc::Object* name, objc::Object* icon) {
    // Every field is stored as a string; a nil or non-string value becomes empty.
    auto text = [](objc::Object* value) { return NSString::make(stringValue(value).value_or("")); };
    return NSDictionary::make({{NSString::make("action"), text(action)},
                               {NSString::make("name"), text(name)},
                               {NSString::make("icon"), text(icon)}});
}

std::string entryField(long index, std::string_view key) {
    ThemeBoxConfig* config = ThemeBoxConfig::sharedConfig();
    // A missing config, a bad index or a non-dictionary entry all give an empty string, so the
    // cell shows no text and the util runs nothing.
    if (!config || index < 0 || index >= static_cast<long>(config->drawerActions()->count())) return {};
    auto* found =
        objc::cast<NSDictionary>(config->drawerActions()->items()[static_cast<std::size_t>(index)].get());
    return found ? stringValue(found->objectForKey(key)).value_or("") : std::string();
}

}  // namespace

struct ThemeBoxMethods {
    static objc::Ref<> sharedConfig(objc::Object*, objc::SEL) {
        return objc::Ref<>(ThemeBoxConfig::sharedConfig());
    }
    static objc::Ref<> drawerActions(objc::Object* self, objc::SEL) {
        return static_cast<ThemeBoxConfig*>(self)->drawerActions_;
    }

    static void drawerViewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(ThemeBoxDrawerActionViewController::staticClass(), self, cmd);
        static_cast<UIViewController*>(self)->setTitle("工具箱");
        // The list is rebuilt before the reload, so entries added by addAction:name:icon: before
        // the view loaded are dropped.
        sendIfAnswered(self, "initData");
        static_cast<UITableViewController*>(self)->tableView()->reloadData();
    }
    static void initData(objc::Object*, objc::SEL) {
        ThemeBoxConfig* config = ThemeBoxConfig::sharedConfig();
        if (!config) return;
        // Clearing first means each load starts over from the two own entries; each one uses its
        // action name as its icon.
        config->drawerActions_->removeAllObjects();
        for (const auto& [action, name] : kOwnActions)
            config->drawerActions_->addObject(entry(NSString::make(action).get(), NSString::make(name).get(),
                                                    NSString::make(action).get()));
    }
    static void addAction(objc::Object*, objc::SEL, objc::Object* action, objc::Object* name,
                          objc::Object* icon) {
        if (ThemeBoxConfig* config = ThemeBoxConfig::sharedConfig())
            config->drawerActions_->addObject(entry(action, name, icon));
    }
    static long numberOfRows(objc::Object*, objc::SEL, objc::Object*, long) {
        ThemeBoxConfig* config = ThemeBoxConfig::sharedConfig();
        // The section argument is ignored; the drawer is one section of every entry.
        return config ? static_cast<long>(config->drawerActions_->count()) : 0;
    }
    static objc::Ref<UITableViewCell> cellForRow(objc::Object*, objc::SEL, objc::Object*, NSIndexPath* path) {
        auto cell = UITableViewCell::make("ThemeBoxActionCell");
        cell->textLabel()->setText(entryField(path->row(), "name"));
        return cell;
    }
    // The drawer closes, then the util runs the entry.
    static void didSelectRow(objc::Object* self, objc::SEL, UITableView* table, NSIndexPath* path) {
        table->deselectRow(path);
        // The drawer is dismissed without animation before the action runs.
        static_cast<UIViewController*>(self)->dismiss(false);
        if (objc::Class util = ThemeBoxUtil::staticClass())
            sendIfAnswered(util, "panelActionWithIndex:", path->row());
    }

    // Runs the app's own entries; others are not the util's.
    static void panelActionWithIndex(objc::Object*, objc::SEL, long index) {
        const std::string action = entryField(index, "action");
        // Entries added by others do nothing here; e.g. index 1 after initData reads "darkMode",
        // which is recorded.
        for (const auto& own : kOwnActions)
            if (action == own[0]) performedActions().push_back(action);
    }
};

objc::Class ThemeBoxConfig::staticClass() {
    static const objc::Class cls = HostClass<ThemeBoxConfig>(kClassName, objc::rootClass())
                                       .classMethod("sharedConfig", ThemeBoxMethods::sharedConfig)
                                       .method("drawerActions", ThemeBoxMethods::drawerActions)
                                       .get();
    return cls;
}

ThemeBoxConfig* ThemeBoxConfig::sharedConfig() {
    objc::Class cls = staticClass();
    // Without a registered class there is no shared config, and every caller above treats that as
    // an empty drawer.
    if (!cls) return nullptr;
    // One for the process, as the app keeps it.
    static ThemeBoxConfig* const shared = objc::cast<ThemeBoxConfig>(cls->createInstance()).leak();
    return shared;
}

objc::Class ThemeBoxDrawerActionViewController::staticClass() {
    using M = ThemeBoxMethods;
    static const objc::Class cls =
        HostClass<ThemeBoxDrawerActionViewController>(kClassName, UITableViewController::staticClass())
            .method("viewDidLoad", M::drawerViewDidLoad)
            .method("initData", M::initData)
            .method("addAction:name:icon:", M::addAction)
            .method("tableView:numberOfRowsInSection:", M::numberOfRows)
            .method("tableView:cellForRowAtIndexPath:", M::cellForRow)
            .method("tableView:didSelectRowAtIndexPath:", M::didSelectRow)
            .get();
    return cls;
}

objc::Ref<ThemeBoxDrawerActionViewController> ThemeBoxDrawerActionViewController::showFrom(
    UIViewController* from) {
    objc::Class cls = staticClass();
    // No drawer is made without a registered class and a controller to present it.
    if (!cls || !from) return nullptr;
    // Made with the registered drawer class, so the overrides above answer the table view.
    auto drawer = objc::cast<ThemeBoxDrawerActionViewController>(
        UITableViewController::make(UITableViewStyle::plain, cls));
    from->present(drawer.get(), false);
    return drawer;
}

objc::Class ThemeBoxUtil::staticClass() {
    static const objc::Class cls =
        HostClass<ThemeBoxUtil>(kClassName, objc::rootClass())
            .classMethod("panelActionWithIndex:", ThemeBoxMethods::panelActionWithIndex)
            .get();
    return cls;
}

const std::vector<std::string>& ThemeBoxUtil::performed() {
    return performedActions();
}

}  // namespace host
