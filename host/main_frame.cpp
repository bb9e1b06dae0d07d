#include "host/main_frame.h"

#include <algorithm>

#include "host/account.h"
#include "host/chat_screen.h"
#include "host/host_class.h"
#include "host/message_manager.h"
#include "host/message_view_model.h"
#include "host/ui_base.h"
#include "platform/dispatch/clock.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/table_view_cell.h"

namespace host {
namespace {

constexpr const char* kCellIdentifier = "MainFrameCell";
constexpr double kRowHeight = 72;

CMessageMgr* messageManager() {
    Account* account = currentAccount();
    return account ? account->service<CMessageMgr>().get() : nullptr;
}

// The chats the account talks in: its contacts, the chat with the newest message first.
std::vector<std::string> sessionOrder() {
    Account* account = currentAccount();
    if (!account) return {};
    struct Entry {
        std::string name;
        unsigned int latest;
    };
    std::vector<Entry> entries;
    CMessageMgr* messages = messageManager();
    for (const Contact& contact : account->description().contacts) {
        unsigned int latest = 0;
        if (messages)
            for (const auto& message : messages->messages(contact.userName))
                latest = std::max(latest, message->createTime);
        entries.push_back({contact.userName, latest});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.latest > b.latest; });
    std::vector<std::string> names;
    for (const Entry& entry : entries) names.push_back(entry.name);
    return names;
}

// The last message as the chat shows it, on one line.
std::string lastText(const std::string& userName) {
    CMessageMgr* messages = messageManager();
    Account* account = currentAccount();
    if (!messages || !account) return {};
    auto chat = messages->messages(userName);
    if (chat.empty()) return {};
    std::string text = CommonMessageViewModel::make(chat.back().get(), account->userName())->shownText();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

objc::Ref<UIViewController> makeChatScreen(const std::string& userName) {
    Account* account = currentAccount();
    auto contact = account ? account->contact(userName) : nullptr;
    CMessageMgr* messages = messageManager();
    if (!contact || !messages || !BaseMsgContentViewController::staticClass()) return nullptr;
    return BaseMsgContentViewController::make(contact.get(), *messages);
}

// ---- sessions and their logic

objc::Class MMSessionInfo::staticClass() {
    static const objc::Class cls = HostClass<MMSessionInfo>(kClassName, objc::rootClass())
                                       .field<&MMSessionInfo::userName>("m_nsUserName")
                                       .field<&MMSessionInfo::contact>("m_contact")
                                       .get();
    return cls;
}

bool MainFrameLogicController::sessionsReady() const {
    return dispatch::now() >= sessionsReadyAt;
}

objc::Ref<MMSessionInfo> MainFrameLogicController::session(const std::string& userName) const {
    Account* account = currentAccount();
    auto contact = account ? account->contact(userName) : nullptr;
    objc::Class cls = MMSessionInfo::staticClass();
    if (!contact || !cls || !sessionsReady()) return nullptr;
    auto info = objc::cast<MMSessionInfo>(cls->createInstance());
    info->userName = NSString::make(userName);
    info->contact = contact;
    return info;
}

namespace {

objc::Ref<> sessionByContact(objc::Object* self, objc::SEL, objc::Object* contact) {
    auto* c = objc::cast<CContact>(contact);
    if (!c) return nullptr;
    return static_cast<MainFrameLogicController*>(self)->session(stringValue(c->userName).value_or(""));
}

}  // namespace

objc::Class MainFrameLogicController::staticClass() {
    static const objc::Class cls = HostClass<MainFrameLogicController>(kClassName, objc::rootClass())
                                       .method("getSessionInfoByContact:", sessionByContact)
                                       .get();
    return cls;
}

// ---- the screen

struct MainFrameMethods {
    static NewMainFrameViewController* frame(objc::Object* self) {
        return static_cast<NewMainFrameViewController*>(self);
    }
    static std::string rowName(objc::Object* self, const NSIndexPath* path) {
        auto names = sessionOrder();
        if (!path || path->row() < 0 || path->row() >= static_cast<long>(names.size())) return {};
        return names[static_cast<std::size_t>(path->row())];
    }
    static void open(NewMainFrameViewController* s, const std::string& userName) {
        auto screen = makeChatScreen(userName);
        auto navigation = s->navigationController();
        if (!screen || !navigation) return;
        s->openedChats.push_back(userName);
        navigation->push(screen.get());
    }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(NewMainFrameViewController::staticClass(), self, cmd);
        NewMainFrameViewController* s = frame(self);
        s->tableView_ = UITableView::make(s->view()->bounds());
        s->tableView_->setRowHeight(kRowHeight);
        s->tableView_->setDataSource(self);
        s->tableView_->setDelegate(self);
        s->view()->addSubview(s->tableView_.get());
    }
    // Below the navigation bar, above the home indicator.
    static void viewWillLayoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(NewMainFrameViewController::staticClass(), self, cmd);
        NewMainFrameViewController* s = frame(self);
        if (!s->tableView_) return;
        CGRect bounds = s->view()->bounds();
        UIEdgeInsets safe = s->view()->safeAreaInsets();
        s->tableView_->setFrame(
            {{0, safe.top}, {bounds.size.width, bounds.size.height - safe.top - safe.bottom}});
    }
    static void viewWillAppear(objc::Object* self, objc::SEL cmd, bool animated) {
        objc::sendSuper<void>(NewMainFrameViewController::staticClass(), self, cmd, animated);
        if (frame(self)->tableView_) frame(self)->tableView_->reloadData();
    }

    static long numberOfRows(objc::Object*, objc::SEL, objc::Object*, long) {
        return static_cast<long>(sessionOrder().size());
    }
    static objc::Ref<UITableViewCell> cellForRow(objc::Object* self, objc::SEL, UITableView* table,
                                                 NSIndexPath* path) {
        auto cell = table->dequeueReusableCell(kCellIdentifier);
        if (!cell) cell = UITableViewCell::make(kCellIdentifier, UITableViewCellStyle::subtitle);
        const std::string name = rowName(self, path);
        Account* account = currentAccount();
        auto contact = account ? account->contact(name) : nullptr;
        cell->textLabel()->setText(contact ? contact->displayName() : name);
        cell->detailTextLabel()->setText(lastText(name));
        return cell;
    }
    static void didSelectRow(objc::Object* self, objc::SEL, UITableView* table, NSIndexPath* path) {
        table->deselectRow(path);
        open(frame(self), rowName(self, path));
    }

    // The force-touch peek: the chat screen of the row under the finger, not shown yet.
    static objc::Ref<> previewController(objc::Object* self, objc::SEL, objc::Object*, CGPoint location) {
        NewMainFrameViewController* s = frame(self);
        if (!s->tableView_) return nullptr;
        auto path = s->tableView_->indexPathForRowAtPoint(location);
        const std::string name = rowName(self, path.get());
        return name.empty() ? nullptr : makeChatScreen(name);
    }
    static void commitPreview(objc::Object* self, objc::SEL, objc::Object*, objc::Object* controller) {
        auto* screen = objc::cast<BaseMsgContentViewController>(controller);
        auto navigation = frame(self)->navigationController();
        if (!screen || !navigation) return;
        frame(self)->openedChats.push_back(stringValue(screen->contact()->userName).value_or(""));
        navigation->push(screen);
    }

    static void openMessageContentView(objc::Object* self, objc::SEL, objc::Object* session, bool,
                                       objc::Object*, bool, bool, objc::Object*) {
        auto* info = objc::cast<MMSessionInfo>(session);
        if (!info) {
            ++frame(self)->opensWithoutSession;
            return;
        }
        open(frame(self), stringValue(info->userName).value_or(""));
    }
};

std::vector<std::string> NewMainFrameViewController::sessionNames() const {
    return sessionOrder();
}

objc::Class NewMainFrameViewController::staticClass() {
    using M = MainFrameMethods;
    using S = NewMainFrameViewController;
    static const objc::Class cls =
        HostClass<S>(kClassName, screenBaseClass())
            .field<&S::logic_>("m_mainFrameLogicController")
            .field<&S::tableView_>("m_tableView")
            .method("viewDidLoad", M::viewDidLoad)
            .method("viewWillLayoutSubviews", M::viewWillLayoutSubviews)
            .method("viewWillAppear:", M::viewWillAppear)
            .method("tableView:numberOfRowsInSection:", M::numberOfRows)
            .method("tableView:cellForRowAtIndexPath:", M::cellForRow)
            .method("tableView:didSelectRowAtIndexPath:", M::didSelectRow)
            .method("previewingContext:viewControllerForLocation:", M::previewController)
            .method("previewingContext:commitViewController:", M::commitPreview)
            .method(
                "openMessageContentView:startSendMessage:msgWrapToAdd:animated:jumpToFirstUnreadNode:"
                "indexPath:",
                M::openMessageContentView)
            .get();
    return cls;
}

objc::Ref<UIViewController> NewMainFrameViewController::make() {
    objc::Class cls = staticClass();
    auto screen = UIViewController::make(cls ? cls : UIViewController::staticClass());
    screen->setTitle(kTitle);
    if (auto* s = objc::cast<NewMainFrameViewController>(screen.get())) {
        objc::Class logic = MainFrameLogicController::staticClass();
        if (logic) s->logic_ = objc::cast<MainFrameLogicController>(logic->createInstance());
    }
    return screen;
}

}  // namespace host
