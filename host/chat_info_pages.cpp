#include "host/chat_info_pages.h"

#include <vector>

#include "host/account.h"
#include "host/host_class.h"
#include "host/send_if_answered.h"
#include "host/ui_base.h"
#include "platform/uikit/switch.h"

namespace host {
namespace {

// A row of the page; switch rows are the page's own settings, each with an action of its own.
struct Row {
    const char* title;
    const char* switchAction = nullptr;
};
using Sections = std::vector<std::vector<Row>>;

const Sections kGroupSections = {
    {{"群聊成员"}},
    {{"群聊名称"}, {"群二维码"}, {"群公告"}},
    {{"查找聊天记录"}},
    {{"消息免打扰", "onMuteSwitch:"},
     {"置顶聊天", "onStickSwitch:"},
     {"保存到通讯录", "onSaveToContactsSwitch:"}},
    {{"我在本群的昵称"}, {"显示群成员昵称", "onShowNicknameSwitch:"}},
    {{"设置当前聊天背景"}},
    {{"清空聊天记录"}},
};
const Sections kPrivateSections = {
    {{"联系人"}},
    {{"查找聊天记录"}},
    {{"消息免打扰", "onMuteSwitch:"}, {"置顶聊天", "onStickSwitch:"}, {"提醒", "onRemindSwitch:"}},
    {{"设置当前聊天背景"}},
    {{"清空聊天记录"}},
    {{"投诉"}},
};

bool isGroupPage(const objc::Object* page) {
    return objc::isKindOfClass(page, ChatInfoViewController::groupClass());
}
const Sections& sectionsOf(const objc::Object* page) {
    return isGroupPage(page) ? kGroupSections : kPrivateSections;
}
// The class whose methods run: super sends start above it.
objc::Class pageClass(const objc::Object* page) {
    return isGroupPage(page) ? ChatInfoViewController::groupClass() : ChatInfoViewController::privateClass();
}

std::string nameOf(const std::string& userName) {
    Account* account = currentAccount();
    auto contact = account ? account->contact(userName) : nullptr;
    if (!contact) return userName;
    auto remark = stringValue(contact->remark).value_or("");
    return remark.empty() ? contact->displayName() : remark;
}

// What a row shows on its right.
std::string rightValue(const ChatInfoViewController& page, std::string_view title) {
    const std::string chat = stringValue(page.contact()->userName).value_or("");
    Account* account = currentAccount();
    const Contact* described = account ? account->find(chat) : nullptr;
    if (title == "群聊成员" && described) return std::to_string(described->members.size()) + "人";
    if (title == "群聊名称") return page.contact()->displayName();
    if (title == "联系人") return nameOf(chat);
    if (title == "我在本群的昵称" && account) return nameOf(account->userName());
    return {};
}

}  // namespace

struct ChatInfoMethods {
    static ChatInfoViewController* page(objc::Object* self) {
        return static_cast<ChatInfoViewController*>(self);
    }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(pageClass(self), self, cmd);
        auto* p = page(self);
        auto members = isGroupPage(self) ? " (" + rightValue(*p, "群聊成员") + ")" : std::string();
        p->setTitle("聊天信息" + members);
        p->tableViewInfo_ = WCTableViewManager::make(p->view()->bounds());
        p->view()->addSubview(p->tableViewInfo_->tableView());
    }
    static void viewWillLayoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(pageClass(self), self, cmd);
        auto* p = page(self);
        if (p->tableViewInfo_) p->tableViewInfo_->tableView()->setFrame(p->view()->bounds());
    }
    static void viewWillAppear(objc::Object* self, objc::SEL cmd, bool animated) {
        objc::sendSuper<void>(pageClass(self), self, cmd, animated);
        sendIfAnswered(self, "reloadTableData");
    }

    static void reloadTableData(objc::Object* self, objc::SEL) {
        auto* p = page(self);
        WCTableViewManager& table = *p->tableViewInfo_;
        table.clearAllSections();
        objc::Class rows = WCTableViewNormalCellManager::staticClass();
        for (const auto& described : sectionsOf(self)) {
            auto section = WCTableViewSectionManager::make();
            for (const Row& row : described) {
                auto title = NSString::make(row.title);
                objc::Ref<> cell =
                    row.switchAction
                        ? objc::send<objc::Ref<>(objc::SEL, objc::id, objc::id, bool)>(
                              rows, "switchCellForSel:target:title:on:", objc::sel(row.switchAction), self,
                              title.get(), p->isSwitchOn(row.title))
                        : objc::send<objc::Ref<>(objc::SEL, objc::id, objc::id, objc::id, long)>(
                              rows, "normalCellForSel:target:title:rightValue:accessoryType:", nullptr, self,
                              title.get(), NSString::make(rightValue(*p, row.title)).get(), 1L);
                objc::send<void(objc::id)>(section.get(), "addCell:", cell.get());
            }
            table.addSection(section.get());
        }
        objc::send<void>(&table, "reloadTableView");
    }

    // One implementation for every switch of the page: the selector says which.
    static void onSwitch(objc::Object* self, objc::SEL cmd, objc::Object* control) {
        auto* s = objc::cast<UISwitch>(control);
        if (!s) return;
        for (const auto& described : sectionsOf(self))
            for (const Row& row : described)
                if (row.switchAction && objc::sel(row.switchAction) == cmd)
                    page(self)->switches_[row.title] = s->isOn();
    }

    static objc::Class define(const char* name, const Sections& sections) {
        HostClass<ChatInfoViewController> builder(name, screenBaseClass());
        builder.field<&ChatInfoViewController::tableViewInfo_>("m_tableViewInfo")
            .method("viewDidLoad", viewDidLoad)
            .method("viewWillLayoutSubviews", viewWillLayoutSubviews)
            .method("viewWillAppear:", viewWillAppear)
            .method("reloadTableData", reloadTableData);
        for (const auto& described : sections)
            for (const Row& row : described)
                if (row.switchAction) builder.method(row.switchAction, onSwitch);
        return builder.get();
    }
};

bool ChatInfoViewController::isSwitchOn(const std::string& title) const {
    auto found = switches_.find(title);
    return found != switches_.end() && found->second;
}

objc::Class ChatInfoViewController::groupClass() {
    static const objc::Class cls = ChatInfoMethods::define(kGroupClassName, kGroupSections);
    return cls;
}

objc::Class ChatInfoViewController::privateClass() {
    static const objc::Class cls = ChatInfoMethods::define(kPrivateClassName, kPrivateSections);
    return cls;
}

ChatInfoViewController* ChatInfoViewController::from(objc::Object* obj) {
    for (objc::Class cls : {groupClass(), privateClass()})
        if (cls && objc::isKindOfClass(obj, cls)) return static_cast<ChatInfoViewController*>(obj);
    return nullptr;
}

bool ChatInfoViewController::isGroup() const {
    return isGroupPage(this);
}

objc::Ref<UIViewController> makeChatInfoPage(CContact* chat) {
    const bool group = stringValue(chat->userName).value_or("").ends_with(kGroupSuffix);
    objc::Class cls = group ? ChatInfoViewController::groupClass() : ChatInfoViewController::privateClass();
    if (!cls) return nullptr;
    auto page = UIViewController::make(cls);
    static_cast<ChatInfoViewController*>(page.get())->contact_ = chat;
    return page;
}

}  // namespace host
