#include "host/commit_view.h"

#include "host/account.h"
#include "host/host_class.h"
#include "host/ui_base.h"
#include "platform/device/device_clock.h"
#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/navigation_item.h"

namespace host {
namespace {

// The composer's options: title, icon, what shows on the right.
struct Option {
    const char* title;
    const char* icon;
    const char* value;
};
constexpr Option kOptions[] = {{"所在位置", "icons_outlined_location", ""},
                               {"谁可以看", "icons_outlined_eyes_on", "公开"},
                               {"提醒谁看", "icons_outlined_at", ""}};

objc::Ref<> appInfo(objc::Object* self, objc::SEL) {
    return static_cast<WCUploadTask*>(self)->ownAppInfo;
}

objc::Ref<> themeImage(const char* name) {
    Account* account = currentAccount();
    objc::Ref<> theme = account ? account->service(objc::getClass("MMThemeManager")) : nullptr;
    if (!objc::respondsToSelector(theme.get(), objc::sel("imageNamed:"))) return nullptr;
    return objc::send<objc::Ref<>(objc::id)>(theme.get(), "imageNamed:", NSString::make(name).get());
}

}  // namespace

objc::Class WCUploadTask::staticClass() {
    static const objc::Class cls = HostClass<WCUploadTask>(kClassName, objc::rootClass())
                                       .field<&WCUploadTask::contentDesc>("contentDesc")
                                       .field<&WCUploadTask::ownAppInfo>("m_appInfo")
                                       .method("appInfo", appInfo)
                                       .get();
    return cls;
}

objc::Ref<WCUploadTask> WCUploadTask::make(std::string words) {
    auto task = objc::cast<WCUploadTask>(requireClass<WCUploadTask>()->createInstance());
    task->contentDesc = NSString::make(words);
    return task;
}

objc::Ref<WCDataItem> publish(WCUploadTask* task) {
    Account* account = currentAccount();
    const std::string nickname = account ? account->selfContact()->displayName() : std::string();
    auto item = WCDataItem::make(nickname, stringValue(task->contentDesc).value_or(""),
                                 static_cast<unsigned int>(device::now()));
    item->appInfo = objc::cast<WCAppInfo>(objc::send<objc::Ref<>>(task, "appInfo"));
    addToFeed(item.get());
    return item;
}

struct CommitMethods {
    static WCNewCommitViewController* composer(objc::Object* self) {
        return static_cast<WCNewCommitViewController*>(self);
    }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(WCNewCommitViewController::staticClass(), self, cmd);
        WCNewCommitViewController* c = composer(self);
        c->tableViewManager_ = WCTableViewManager::make(c->view()->bounds());
        c->view()->addSubview(c->tableViewManager_->tableView());
        c->navigationItem()->setRightBarButtonItems(
            {UIBarButtonItem::make(kPostButtonTitle, self, objc::sel("onPostButtonClicked"))});
        objc::send<void>(self, "reloadData");
    }
    static void viewWillLayoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(WCNewCommitViewController::staticClass(), self, cmd);
        WCNewCommitViewController* c = composer(self);
        if (c->tableViewManager_) c->tableViewManager_->tableView()->setFrame(c->view()->bounds());
    }
    // The options again, from their description.
    static void reloadData(objc::Object* self, objc::SEL) {
        WCTableViewManager* manager = composer(self)->tableViewManager_.get();
        if (!manager) return;
        manager->clearAllSections();
        auto section = WCTableViewSectionManager::make();
        objc::Class factory = WCTableViewCellManager::staticClass();
        for (const Option& option : kOptions) {
            if (!factory) break;
            auto row = objc::send<objc::Ref<>(objc::SEL, objc::id, objc::id, objc::id, objc::id, objc::id,
                                              objc::id, bool, bool)>(
                factory,
                "normalCellForSel:target:leftImage:title:badge:rightValue:rightImage:withRightRedDot:"
                "selected:",
                nullptr, self, themeImage(option.icon).get(), NSString::make(option.title).get(), nullptr,
                NSString::make(option.value).get(), nullptr, false, false);
            objc::send<void(objc::id)>(section.get(), "addCell:", row.get());
        }
        manager->addSection(section.get());
        objc::send<void>(manager, "reloadTableView");
    }
    static void onPostButtonClicked(objc::Object* self, objc::SEL) {
        WCNewCommitViewController* c = composer(self);
        c->posted = publish(WCUploadTask::make(c->words).get());
        if (auto navigation = c->navigationController()) navigation->pop(true);
    }
};

objc::Class WCNewCommitViewController::staticClass() {
    using M = CommitMethods;
    using C = WCNewCommitViewController;
    static const objc::Class cls = HostClass<C>(kClassName, screenBaseClass())
                                       .field<&C::tableViewManager_>("m_tableViewManager")
                                       .method("viewDidLoad", M::viewDidLoad)
                                       .method("viewWillLayoutSubviews", M::viewWillLayoutSubviews)
                                       .method("reloadData", M::reloadData)
                                       .method("onPostButtonClicked", M::onPostButtonClicked)
                                       .get();
    return cls;
}

objc::Ref<WCNewCommitViewController> WCNewCommitViewController::make() {
    auto c = objc::cast<WCNewCommitViewController>(
        UIViewController::make(requireClass<WCNewCommitViewController>()));
    c->setTitle(kTitle);
    return c;
}

}  // namespace host
