// The ways into the main panel: the host's settings screen, the input toolbar's action list, the drawer and
// the plug-in manager, with the module loaded into the stand-in host.
#include <gmock/gmock.h>

#include "host/actions_list.h"
#include "host/minimize_screen.h"
#include "host/settings_screen.h"
#include "host/theme_box.h"
#include "tests/module/settings/settings_host_fixture.h"

namespace {

using settings_host::SettingsHost;
using ::testing::ElementsAre;

// Tests each route into the module's main panel, the screen whose class name is kPanel, and check
// where it lands: on top of the navigation stack, in front, or wrapped in a navigation controller
// presented from a modal. Every test calls start() from the SettingsHost fixture, then builds host
// screens and taps rows or sends selectors to them. pluginManager defines a manager class at
// runtime whose registration method appends to the file-wide registrations vector, which the
// plug-in tests read after loading a screen. isPanel is the common check for whether the panel
// arrived.
constexpr const char* kPanel = "ZephyrnookMainViewController";

// Compares the exact runtime class name, so a subclass of the panel would not count; a null
// controller yields false rather than crashing.
bool isPanel(const objc::Object* controller) {
    return controller && objc::className(controller) == std::string(kPanel);
}

// A plug-in manager as one loaded into the app would be: it records what registers with it.
struct Registration {
    // Each field holds the argument's string value, or "" when stringValue gives nothing, so a
    // non-string argument shows up as an empty field instead of failing.
    std::string title, version, controller;
};
// Gets one entry per call of the registration selector on any manager made by pluginManager, so
// its size counts how many times the module registered.
std::vector<Registration> registrations;

// Defines WCPluginsMgr under the root class with a class-side sharedInstance. With
// answersRegistration false the manager can be found but not registered with, which lets a test
// add the registration method later and load again.
objc::Class pluginManager(bool answersRegistration) {
    objc::Class cls = objc::defineClass("WCPluginsMgr", objc::rootClass());
    objc::addMethod(
        objc::getMetaClass(cls), objc::sel("sharedInstance"), +[](objc::Object* self, objc::SEL) {
            // The static is set on the first call only, so every later sharedInstance call returns
            // that first object.
            static objc::Ref<> shared = static_cast<objc::Class>(self)->createInstance();
            return shared;
        });
    // Without this method the module finds a manager that cannot take its registration.
    if (answersRegistration) {
        objc::addMethod(
            cls, objc::sel("registerControllerWithTitle:version:controller:"),
            +[](objc::Object*, objc::SEL, objc::Object* title, objc::Object* version,
                objc::Object* controller) {
                registrations.push_back({stringValue(title).value_or(""), stringValue(version).value_or(""),
                                         stringValue(controller).value_or("")});
            });
    }
    return cls;
}

// Adds helpers that open the host's settings screen and read its first table section.
class EntryPoints : public SettingsHost {
protected:
    // Pushes without animation and forces layout so the screen's view events have run and its
    // table is filled before the caller reads it. The returned reference keeps the screen alive
    // after later pushes and pops.
    objc::Ref<host::NewSettingViewController> openSettings() {
        auto screen = host::NewSettingViewController::make();
        app_->navigation().push(screen.get(), false);
        app_->window().layoutIfNeeded();
        return screen;
    }
    // Returns the row titles of section 0 in table order, so ElementsAre checks both how many rows
    // there are and where the module's row sits.
    static std::vector<std::string> firstSection(host::NewSettingViewController* screen) {
        std::vector<std::string> titles;
        auto* section = screen->tableViewMgr()->section(0);
        for (const auto& row : section->cells->items())
            titles.push_back(objc::cast<host::WCTableViewCellManager>(row.get())->title);
        return titles;
    }
};

TEST_F(EntryPoints, TheSettingsScreenGetsOneRowThatOpensThePanel) {
    start();
    auto screen = openSettings();
    app_->navigation().push(UIViewController::make().get(), false);
    app_->navigation().pop(false);  // the screen shows again: its view events run once more
    // Exactly two rows after the screen appeared twice shows that appearing again adds no second
    // module row.
    ASSERT_THAT(firstSection(screen.get()), ElementsAre("账号与安全", "Zephyrnook"));
    // Row 1 is the module's row, placed after the host's own row; it carries the version as its
    // right-hand value, accessory type 1 and the module's tap selector.
    auto* row =
        objc::cast<host::WCTableViewCellManager>(screen->tableViewMgr()->section(0)->cells->items()[1].get());
    EXPECT_EQ(row->rightValue, "5.2.0");
    EXPECT_EQ(row->accessoryType, 1);
    EXPECT_EQ(objc::selName(row->action), "pt_onTemplateSettingsEntryTapped");

    // Tapping row 1 runs that selector, which pushes the panel onto the same navigation stack.
    uikit::testing::tapRow(screen->tableViewMgr()->tableView(), 1);
    ASSERT_TRUE(isPanel(top()));
    // In the rendered text each panel row title is followed by "  >", so each search matches only
    // a row, not other text that contains the title.
    const std::string panel = text(top());
    for (const char* title : {"账号信息", "内测功能", "输入窗口", "实用功能", "附件布局", "信息时间",
                              "触摸轨迹", "头像设置", "字体加载", "文件管理", "点歌封面", "其他功能"})
        EXPECT_NE(panel.find(std::string(title) + "  >"), std::string::npos) << title;
    // Twelve items matches the twelve titles above, so the panel has no extra rows.
    EXPECT_EQ(items(top()).size(), 12u);
    EXPECT_EQ(top()->title(), "Zephyrnook");

    // A second settings screen carries a row of its own.
    auto second = openSettings();
    EXPECT_THAT(firstSection(second.get()), ElementsAre("账号与安全", "Zephyrnook"));
}

TEST_F(EntryPoints, ATableManagerNotThereYetGetsNoRowUntilItIs) {
    start();
    auto screen = host::NewSettingViewController::make();
    objc::send<void(bool)>(screen.get(), "viewWillAppear:", false);  // m_tableViewMgr still holds nil
    EXPECT_EQ(screen->tableViewMgr(), nullptr);
    // Pushing loads the view, so the table manager now exists and the next appearance adds the
    // row.
    app_->navigation().push(screen.get(), false);
    EXPECT_THAT(firstSection(screen.get()), ElementsAre("账号与安全", "Zephyrnook"));
}

TEST_F(EntryPoints, PanelRowsOpenTheirPagesAndRowsWithoutAPageDoNothing) {
    start();
    auto panel = push(kPanel);
    struct Case {
        const char* row;
        const char* page;
    } cases[] = {
        {"账号信息", "CSAccountDetailViewController"},
        {"实用功能", "CS1UtilitySettingsViewController"},
        {"字体加载", "CSFontSettingsViewController"},
        {"文件管理", "ZNFileManagerPanelViewController"},
        {"其他功能", "CS1MiscSettingsViewController"},
        {"内测功能", "CS1ABTestSettingsViewController"},
        {"输入窗口", "CS1BasicSettingsViewController"},
        {"附件布局", "CSChatAttachmentSettingsViewController"},
        {"信息时间", "ZNMessageTimeSettingsViewController"},
        {"触摸轨迹", "ZNTouchTrailSettingsViewController"},
        {"头像设置", "ZNAvatarSettingsViewController"},
    };
    // After each page, popping must return to the panel itself, which shows the page was pushed on
    // the panel's stack rather than presented.
    for (const Case& c : cases) {
        tapRow(panel.get(), c.row);
        EXPECT_EQ(objc::className(top()), std::string(c.page)) << c.row;
        app_->navigation().pop(false);
        EXPECT_EQ(top(), panel.get()) << c.row;
    }
    tapRow(panel.get(), "字体加载");
    // style is read as a long through the page's tableView selector.
    EXPECT_EQ(objc::send<long>(objc::send<objc::Ref<>>(top(), "tableView").get(), "style"), 1)
        << "the font page is made with the grouped style";
    app_->navigation().pop(false);

    tapRow(panel.get(), "点歌封面");
    // The song-card editor is presented, not pushed, so it is read from presentedViewController
    // and must be a navigation controller wrapping the editor.
    auto editor = objc::cast<UINavigationController>(app_->navigation().presentedViewController());
    ASSERT_NE(editor, nullptr) << "the song-card editor presents itself";
    EXPECT_EQ(objc::className(editor->topViewController().get()),
              std::string("CSSongCardEditViewController"));
}

TEST_F(EntryPoints, TheToolbarActionListOpensThePanelOverTheChat) {
    start();
    auto chat = app_->openChat("wxid_zhao03");
    auto list = host::MYActionsViewController::showFor(chat->inputToolView());
    ASSERT_NE(list, nullptr);
    // Two actions: the host's own at index 0 and the module's appended at index 1 with its
    // identifier, name and icon.
    ASSERT_EQ(list->actions().size(), 2u);
    EXPECT_EQ(list->actions()[1].identifier, "ZNZephyrnookToolbarAction");
    EXPECT_EQ(list->actions()[1].name, "Zephyrnook");
    EXPECT_EQ(list->actions()[1].icon, "Zephyrnook");
    uikit::testing::tapRow(list->tableView().get(), 1);
    // Nothing is presented over the chat; the panel goes onto the chat's navigation stack instead.
    EXPECT_EQ(chat->presentedViewController(), nullptr);
    EXPECT_TRUE(isPanel(top())) << "pushed onto the chat's navigation stack";
}

TEST_F(EntryPoints, AToolViewInNoScreenOpensThePanelFromTheTopScreen) {
    start();
    auto toolView = host::MMInputToolView::make(390);
    // The tool view belongs to no screen, so the module has to find the top screen itself to show
    // the panel.
    objc::send<void>(toolView.get(), "ZephyrnookToolbarAction");
    // The top screen is the app's tabs, which no navigation controller holds: the panel comes in one of its
    // own.
    EXPECT_TRUE(isPanel(front()));
    // Closes the panel so the next step starts with nothing in front.
    closeFront();

    // Likewise under a modal screen.
    auto modal = UIViewController::make();
    app_->navigation().present(modal.get(), false);
    // The ZN-prefixed selector works as well as the unprefixed one sent above.
    objc::send<void>(toolView.get(), "ZNZephyrnookToolbarAction");
    // With a modal on screen, the panel comes presented from that modal, inside its own navigation
    // controller.
    auto wrapper = objc::cast<UINavigationController>(modal->presentedViewController());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(isPanel(wrapper->topViewController().get()));
}

TEST_F(EntryPoints, TheDrawerOpensThePanelForItsEntriesOnly) {
    start();
    auto drawer = host::ThemeBoxDrawerActionViewController::showFrom(&app_->navigation());
    ASSERT_NE(drawer, nullptr);
    NSMutableArray* actions = host::ThemeBoxConfig::sharedConfig()->drawerActions();
    // Three drawer entries: the app's own at 0 and 1, and the module's dictionary at 2 whose
    // "action" is ZNZephyrnookEntry.
    ASSERT_EQ(actions->count(), 3u);
    EXPECT_EQ(stringValue(objc::cast<NSDictionary>(actions->items()[2])->objectForKey("action")),
              "ZNZephyrnookEntry");

    uikit::testing::tapRow(drawer->tableView().get(), 0);  // the app's own entry
    // The app's entry goes to the host's handler, which records its action name, and the panel
    // does not open.
    EXPECT_THAT(host::ThemeBoxUtil::performed(), ElementsAre("themeSkin"));
    EXPECT_FALSE(isPanel(front()));

    objc::Class util = host::ThemeBoxUtil::staticClass();
    // With three entries, -1, 3 and 99 fall outside 0..2; none opens the panel, and none reaches
    // the host handler either, as the later performed() check still shows one entry before
    // darkMode.
    for (long index : {-1L, 3L, 99L}) objc::send<void(long)>(util, "panelActionWithIndex:", index);
    EXPECT_FALSE(isPanel(front())) << "out of range";
    // Entries that are not dictionaries, or another action, leave the app's handling alone.
    actions->addObject(NSString::make("ZNZephyrnookEntry"));
    actions->addObject(NSDictionary::make({{NSString::make("action"), NSString::make("darkMode")}}));
    // Index 3 now holds a plain string and does nothing; index 4 is a dictionary with another
    // action, which goes to the host handler and appends "darkMode".
    objc::send<void(long)>(util, "panelActionWithIndex:", 3L);
    objc::send<void(long)>(util, "panelActionWithIndex:", 4L);
    EXPECT_FALSE(isPanel(front()));
    EXPECT_THAT(host::ThemeBoxUtil::performed(), ElementsAre("themeSkin", "darkMode"));

    // Index 2 holds the module's own entry, so the panel opens.
    objc::send<void(long)>(util, "panelActionWithIndex:", 2L);
    EXPECT_TRUE(isPanel(front()));
    closeFront();
    actions->addObject(NSDictionary::make({{NSString::make("action"), NSString::make("ZephyrnookEntry")}}));
    // Index 5 was just added with the unprefixed ZephyrnookEntry action.
    objc::send<void(long)>(util, "panelActionWithIndex:", 5L);
    EXPECT_TRUE(isPanel(front())) << "the second identifier opens it too";
}

TEST_F(EntryPoints, APluginManagerListsTheModuleInsteadOfTheSettingsRow) {
    start();
    pluginManager(true);
    // Loading the view twice shows the module registers with the manager once even when this
    // screen loads again.
    host::MinimizeViewController::make()->view();
    host::MinimizeViewController::make()->view();
    ASSERT_EQ(registrations.size(), 1u) << "registered once for the process";
    EXPECT_EQ(registrations[0].title, "Zephyrnook");
    EXPECT_EQ(registrations[0].version, "5.2.0");
    EXPECT_EQ(registrations[0].controller, kPanel);
    auto screen = openSettings();
    // With a manager that took the registration, the settings screen keeps only the host's row.
    EXPECT_THAT(firstSection(screen.get()), ElementsAre("账号与安全"));
}

TEST_F(EntryPoints, AManagerThatCannotRegisterIsTriedAgainOnTheNextLoad) {
    start();
    objc::Class manager = pluginManager(false);
    host::MinimizeViewController::make()->view();
    // The manager lacks the registration method, so nothing is recorded and the settings row
    // stays.
    EXPECT_TRUE(registrations.empty());
    auto screen = openSettings();
    EXPECT_THAT(firstSection(screen.get()), ElementsAre("账号与安全", "Zephyrnook"))
        << "the manager is not usable";
    // Adding the method now makes the manager usable; the next view load must register, giving
    // exactly one entry.
    objc::addMethod(
        manager, objc::sel("registerControllerWithTitle:version:controller:"),
        +[](objc::Object*, objc::SEL, objc::Object* title, objc::Object*, objc::Object*) {
            registrations.push_back({stringValue(title).value_or(""), "", ""});
        });
    host::MinimizeViewController::make()->view();
    EXPECT_EQ(registrations.size(), 1u);
}

TEST_F(EntryPoints, AHostWithoutTheEntryScreensLoadsTheModuleAndKeepsWorking) {
    host::LeftOut leftOut;
    // These host classes are left out of the runtime, so every entry screen, the drawer classes,
    // the plug-in host screen and the normal cell manager are all missing.
    for (const char* name : {"NewSettingViewController", "MYActionsViewController", "ThemeBoxConfig",
                             "ThemeBoxDrawerActionViewController", "ThemeBoxUtil", "MinimizeViewController",
                             "WCTableViewNormalCellManager"})
        leftOut.classes.insert(name);
    start(leftOut);
    // make returns null because the class does not exist in this host.
    EXPECT_EQ(host::NewSettingViewController::make(), nullptr);
    auto chat = app_->openChat("wxid_zhao03");
    EXPECT_EQ(host::MYActionsViewController::showFor(chat->inputToolView()), nullptr);
    // The tool view is still given the module's action selector, and sending it pushes the panel.
    objc::send<void>(chat->inputToolView(), "ZNZephyrnookToolbarAction");  // still added to the tool view
    EXPECT_TRUE(isPanel(top()));
}

}  // namespace
