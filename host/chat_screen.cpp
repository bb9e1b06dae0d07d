#include "host/chat_screen.h"

#include <algorithm>

#include "host/account.h"
#include "host/chat_info_pages.h"
#include "host/chat_logic.h"
#include "host/chat_table_view_cell.h"
#include "host/host_class.h"
#include "host/message_layout.h"
#include "host/send_if_answered.h"
#include "host/text_message_view_model.h"
#include "host/ui_base.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/nsdictionary.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/navigation_item.h"

namespace host {
namespace {

constexpr const char* kCellIdentifier = "ChatTableViewCell";
constexpr double kMessageSpacing = 10;

}  // namespace

struct ChatScreenMethods {
    static BaseMsgContentViewController* screen(objc::Object* self) {
        return static_cast<BaseMsgContentViewController*>(self);
    }
    static CommonMessageViewModel* node(objc::Object* self, long index) {
        const auto& items = screen(self)->nodes_->items();
        if (index < 0 || index >= static_cast<long>(items.size())) return nullptr;
        return objc::cast<CommonMessageViewModel>(items[static_cast<std::size_t>(index)].get());
    }
    static long nodeCount(objc::Object* self) { return static_cast<long>(screen(self)->nodes_->count()); }
    static void note(objc::Object* self, objc::SEL cmd) {
        screen(self)->lifeCycle.emplace_back(objc::selName(cmd));
    }

    static std::vector<objc::Ref<CommonMessageViewModel>> nodesFor(CMessageWrap* message) {
        std::string userName = currentAccount() ? currentAccount()->userName() : std::string();
        return messageNodes(message, userName);
    }
    static void append(BaseMsgContentViewController* s, CMessageWrap* message) {
        for (const auto& node : nodesFor(message)) s->nodes_->addObject(node);
        if (!s->tableView_) return;
        s->tableView_->reloadData();
        scrollToNewest(s);
    }
    // A message put in among the others or replaced: the chat's list again, each message that stays keeping
    // its nodes.
    static void retake(BaseMsgContentViewController* s,
                       const std::vector<objc::Ref<CMessageWrap>>& messages) {
        std::vector<objc::Ref<>> kept;
        for (const auto& message : messages) {
            std::size_t before = kept.size();
            for (const auto& shown : s->nodes_->items())
                if (objc::cast<CommonMessageViewModel>(shown.get())->messageWrap == message)
                    kept.push_back(shown);
            if (kept.size() == before)
                for (const auto& node : nodesFor(message.get())) kept.push_back(node);
        }
        s->nodes_->removeAllObjects();
        for (const auto& node : kept) s->nodes_->addObject(node);
        if (s->tableView_) s->tableView_->reloadData();
    }
    static void scrollToNewest(BaseMsgContentViewController* s) {
        if (long count = nodeCount(s); count > 0) s->tableView_->scrollToRow(NSIndexPath::make(0, count - 1));
    }

    // ---- the screen

    static objc::Ref<> getContact(objc::Object* self, objc::SEL) { return screen(self)->contact_; }
    static objc::Ref<> getNodes(objc::Object* self, objc::SEL) { return screen(self)->nodes_; }

    // Within the safe area, clear of the navigation bar and the home indicator: the input area at the
    // bottom, the table filling what it leaves.
    static void layOutParts(BaseMsgContentViewController* s, CGSize size) {
        UIEdgeInsets safe = s->view()->safeAreaInsets();
        double inputHeight = s->inputToolView_->frame().size.height;
        double inputTop = size.height - safe.bottom - inputHeight;
        s->inputToolView_->setFrame({{0, inputTop}, {size.width, inputHeight}});
        s->tableView_->setFrame({{0, safe.top}, {size.width, std::max(0.0, inputTop - safe.top)}});
    }
    static void viewWillLayoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(BaseMsgContentViewController::staticClass(), self, cmd);
        BaseMsgContentViewController* s = screen(self);
        if (s->tableView_) layOutParts(s, s->view()->bounds().size);
    }
    static void loadView(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(BaseMsgContentViewController::staticClass(), self, cmd);
        BaseMsgContentViewController* s = screen(self);
        auto view = s->view();
        s->inputToolView_ = MMInputToolView::make(view->bounds().size.width);
        s->tableView_ = UITableView::make({});
        s->tableView_->registerClass(requireClass<ChatTableViewCell>(), kCellIdentifier);
        s->tableView_->setDataSource(self);
        s->tableView_->setDelegate(self);
        layOutParts(s, view->bounds().size);
        view->addSubview(s->tableView_);
        view->addSubview(s->inputToolView_);
    }
    // Turned, the rows are as wide as the screen's new width, and so of new heights.
    static void viewWillTransitionToSize(objc::Object* self, objc::SEL cmd, CGSize size,
                                         objc::Object* coordinator) {
        objc::sendSuper<void>(BaseMsgContentViewController::staticClass(), self, cmd, size, coordinator);
        BaseMsgContentViewController* s = screen(self);
        if (!s->tableView_) return;
        layOutParts(s, size);
        s->tableView_->reloadData();
    }
    static void viewWillAppear(objc::Object* self, objc::SEL cmd, bool animated) {
        objc::sendSuper<void>(BaseMsgContentViewController::staticClass(), self, cmd, animated);
        note(self, cmd);
        sendIfAnswered(screen(self)->inputToolView_.get(), "onWillAppear");
        scrollToNewest(screen(self));
    }
    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(BaseMsgContentViewController::staticClass(), self, cmd);
        screen(self)->setTitle(screen(self)->contact_->displayName());
        screen(self)->navigationItem()->setRightBarButtonItem(
            UIBarButtonItem::make(kChatInfoTitle, self, objc::sel("onRightBarButtonClicked")).get());
        note(self, cmd);
    }
    // The chat's information page, pushed above the chat.
    static void onRightBarButtonClicked(objc::Object* self, objc::SEL) {
        auto page = makeChatInfoPage(screen(self)->contact_.get());
        auto navigation = screen(self)->navigationController();
        if (page && navigation) navigation->push(page);
    }
    static void viewTransition(objc::Object* self, objc::SEL cmd, bool animated) {
        objc::sendSuper<void>(BaseMsgContentViewController::staticClass(), self, cmd, animated);
        note(self, cmd);
    }

    // ---- the table's data source and delegate: one section per message

    static long numberOfSections(objc::Object* self, objc::SEL, objc::Object*) { return nodeCount(self); }
    static long numberOfRows(objc::Object* self, objc::SEL, objc::Object*, long section) {
        return node(self, section) ? 1 : 0;
    }
    static objc::Ref<UITableViewCell> cellForRow(objc::Object* self, objc::SEL, UITableView* table,
                                                 NSIndexPath* path) {
        auto cell = objc::cast<ChatTableViewCell>(objc::send<objc::Ref<UITableViewCell>(objc::id, objc::id)>(
            table, "dequeueReusableCellWithIdentifier:forIndexPath:", NSString::make(kCellIdentifier).get(),
            path));
        CommonMessageViewModel* model = node(self, path->section());
        if (cell && model && (!cell->cellView() || cell->cellView()->viewModel() != model))
            cell->setCellView(CommonMessageCellView::make(model));
        return cell;
    }
    static double rowHeight(objc::Object* self, objc::SEL, UITableView* table, NSIndexPath* path) {
        CommonMessageViewModel* model = node(self, path->section());
        return model ? layOutMessage(*model, table->bounds().size.width).height : 0;
    }
    static double headerHeight(objc::Object*, objc::SEL, objc::Object*, long) { return kMessageSpacing; }
    static objc::Ref<UIView> headerView(objc::Object*, objc::SEL, objc::Object*, long) {
        auto spacer = UIView::make();
        spacer->setBackgroundColor(UIColor::named("clearColor"));
        return spacer;
    }
    static double footerHeight(objc::Object*, objc::SEL, objc::Object*, long) { return 0; }

    // ---- what the cells and the input area ask of the screen

    static void onReplyMsg(objc::Object* self, objc::SEL, CMessageWrap* message) {
        auto& input = screen(self)->inputToolView_;
        if (!input || !message) return;
        sendIfAnswered(input.get(), "setReplyingMessage:", message);
        input->textView()->becomeFirstResponder();
    }
    static void locateToMsg(objc::Object* self, objc::SEL, CMessageWrap* message) {
        BaseMsgContentViewController* s = screen(self);
        if (!s->tableView_ || !message) return;
        for (long i = 0; i < nodeCount(self); ++i) {
            CommonMessageViewModel* shown = node(self, i);
            if (!shown) continue;
            CMessageWrap& wrap = *shown->messageWrap;
            if (&wrap == message || (message->serverId != 0 && wrap.serverId == message->serverId)) {
                s->tableView_->scrollToRow(NSIndexPath::make(0, i));
                return;
            }
        }
    }
    // In a group, a long press on a member's head image mentions them in the input.
    static void longPressOnHeadImage(objc::Object* self, objc::SEL, CContact* member) {
        BaseMsgContentViewController* s = screen(self);
        if (!member || !s->inputToolView_ ||
            !stringValue(s->contact_->userName).value_or("").ends_with(kGroupSuffix))
            return;
        s->inputToolView_->textView()->insertText("@" + member->displayName() + " ");
    }
};

objc::Class BaseMsgContentViewController::staticClass() {
    using M = ChatScreenMethods;
    using S = BaseMsgContentViewController;
    static const objc::Class cls =
        HostClass<S>(kClassName, screenBaseClass())
            .field<&S::nodes_>("m_arrMessageNodeData")
            .field<&S::delegate_>("m_delegate")
            .field<&S::tableView_>("m_tableView")
            .field<&S::inputToolView_>("m_inputToolView")
            .method("GetContact", M::getContact)
            .method("GetCContact", M::getContact)
            .method("getArrMessageNodeData", M::getNodes)
            .method("loadView", M::loadView)
            .method("viewDidLoad", M::viewDidLoad)
            .method("onRightBarButtonClicked", M::onRightBarButtonClicked)
            .method("viewWillLayoutSubviews", M::viewWillLayoutSubviews)
            .method("viewWillAppear:", M::viewWillAppear)
            .method("viewDidAppear:", M::viewTransition)
            .method("viewWillDisappear:", M::viewTransition)
            .method("viewDidDisappear:", M::viewTransition)
            .method("viewWillTransitionToSize:withTransitionCoordinator:", M::viewWillTransitionToSize)
            .method("numberOfSectionsInTableView:", M::numberOfSections)
            .method("tableView:numberOfRowsInSection:", M::numberOfRows)
            .method("tableView:cellForRowAtIndexPath:", M::cellForRow)
            .method("tableView:heightForRowAtIndexPath:", M::rowHeight)
            .method("tableView:estimatedHeightForRowAtIndexPath:", M::rowHeight)
            .method("tableView:heightForHeaderInSection:", M::headerHeight)
            .method("tableView:viewForHeaderInSection:", M::headerView)
            .method("tableView:heightForFooterInSection:", M::footerHeight)
            .method("onReplyMsg:", M::onReplyMsg)
            .method("locateToMsg:", M::locateToMsg)
            .method("longPressOnHeadImage:", M::longPressOnHeadImage)
            .get();
    return cls;
}

objc::Ref<BaseMsgContentViewController> BaseMsgContentViewController::make(CContact* contact,
                                                                           CMessageMgr& messages) {
    auto s = objc::cast<BaseMsgContentViewController>(
        UIViewController::make(requireClass<BaseMsgContentViewController>()));
    s->contact_ = contact;
    s->delegate_ = ChatMessageLogic::make(contact);
    std::string chat = stringValue(contact->userName).value_or("");
    for (const auto& message : messages.messages(chat)) ChatScreenMethods::append(s.get(), message.get());
    // Messages may be added on any thread; the screen takes them on the main queue.
    s->messageObserver_ = NSNotificationCenter::defaultCenter()->addObserver(
        kMessageAddedNotification, &messages,
        [weak = objc::WeakRef<BaseMsgContentViewController>(s.get()), chat](NSNotification* n) {
            auto* info = n->userInfo();
            if (!info || stringValue(info->objectForKey("chat")) != chat) return;
            dispatch::mainQueue().async([weak, message = objc::Ref<CMessageWrap>(
                                                   objc::cast<CMessageWrap>(info->objectForKey("message")))] {
                if (auto alive = weak.lock(); alive && message)
                    ChatScreenMethods::append(alive.get(), message.get());
            });
        });
    s->listObserver_ = NSNotificationCenter::defaultCenter()->addObserver(
        kMessageListChangedNotification, &messages,
        [weak = objc::WeakRef<BaseMsgContentViewController>(s.get()), chat, &messages](NSNotification* n) {
            auto* info = n->userInfo();
            if (!info || stringValue(info->objectForKey("chat")) != chat) return;
            dispatch::mainQueue().async([weak, chat, &messages] {
                if (auto alive = weak.lock()) ChatScreenMethods::retake(alive.get(), messages.messages(chat));
            });
        });
    return s;
}

BaseMsgContentViewController::~BaseMsgContentViewController() {
    for (const auto& observer : {messageObserver_, listObserver_})
        if (observer) NSNotificationCenter::defaultCenter()->removeObserver(observer.get());
}

std::vector<objc::Ref<CommonMessageViewModel>> BaseMsgContentViewController::nodes() const {
    std::vector<objc::Ref<CommonMessageViewModel>> all;
    for (const auto& item : nodes_->items()) all.push_back(objc::cast<CommonMessageViewModel>(item));
    return all;
}

}  // namespace host
