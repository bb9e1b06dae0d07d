#include "host/settings_screen.h"

#include <vector>

#include "host/host_class.h"
#include "host/ui_base.h"

namespace host {
namespace {

const std::vector<std::vector<const char*>> kSections = {
    {"账号与安全"},       {"青少年模式", "关怀模式"}, {"消息通知", "聊天", "通用"},
    {"隐私", "朋友权限"}, {"关于", "帮助与反馈"},     {"切换账号", "退出登录"},
};

}  // namespace

struct SettingsScreenMethods {
    static NewSettingViewController* screen(objc::Object* self) {
        return static_cast<NewSettingViewController*>(self);
    }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(NewSettingViewController::staticClass(), self, cmd);
        auto* s = screen(self);
        s->setTitle("设置");
        s->tableViewMgr_ = WCTableViewManager::make(s->view()->bounds());
        s->view()->addSubview(s->tableViewMgr_->tableView());
        objc::Class rows = WCTableViewNormalCellManager::staticClass();
        for (const auto& titles : kSections) {
            auto section = WCTableViewSectionManager::make();
            for (const char* title : titles)
                objc::send<void(objc::id)>(
                    section.get(), "addCell:",
                    objc::send<objc::Ref<>(objc::SEL, objc::id, objc::id, objc::id, long)>(
                        rows, "normalCellForSel:target:title:rightValue:accessoryType:", nullptr, self,
                        NSString::make(title).get(), NSString::make("").get(), 1L)
                        .get());
            s->tableViewMgr_->addSection(section.get());
        }
        objc::send<void>(s->tableViewMgr_.get(), "reloadTableView");
    }
    static void viewWillLayoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(NewSettingViewController::staticClass(), self, cmd);
        auto* s = screen(self);
        if (s->tableViewMgr_) s->tableViewMgr_->tableView()->setFrame(s->view()->bounds());
    }
    // The three view events the app's own screens pass on.
    static void viewWillAppear(objc::Object* self, objc::SEL cmd, bool animated) {
        objc::sendSuper<void>(NewSettingViewController::staticClass(), self, cmd, animated);
    }
    static void viewDidAppear(objc::Object* self, objc::SEL cmd, bool animated) {
        objc::sendSuper<void>(NewSettingViewController::staticClass(), self, cmd, animated);
    }
};

objc::Class NewSettingViewController::staticClass() {
    using M = SettingsScreenMethods;
    static const objc::Class cls = HostClass<NewSettingViewController>(kClassName, screenBaseClass())
                                       .field<&NewSettingViewController::tableViewMgr_>("m_tableViewMgr")
                                       .method("viewDidLoad", M::viewDidLoad)
                                       .method("viewWillLayoutSubviews", M::viewWillLayoutSubviews)
                                       .method("viewWillAppear:", M::viewWillAppear)
                                       .method("viewDidAppear:", M::viewDidAppear)
                                       .get();
    return cls;
}

objc::Ref<NewSettingViewController> NewSettingViewController::make() {
    objc::Class cls = staticClass();
    if (!cls) return nullptr;
    auto screen = objc::cast<NewSettingViewController>(cls->createInstance());
    objc::send<objc::Ref<>>(screen.get(), "init");
    return screen;
}

}  // namespace host
