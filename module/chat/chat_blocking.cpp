// SyncCmdHandler BatchAddMsg:ShowPush: filters each batch on the host's sync thread; the chat screen records
// which chat the user is in; the two information pages add the switch that blocks that chat.
#include "module/chat/chat_blocking.h"

#include "module/chat/blocked_chats.h"
#include "module/core/host/host_access.h"
#include "platform/foundation/foundation.h"

namespace zn {
namespace {

constexpr const char* kGroupTitle = "屏蔽群消息";
constexpr const char* kPrivateTitle = "屏蔽消息";
constexpr long kGroupSection = 3, kPrivateSection = 2;

constinit HostClass cellFactoryClass("WCTableViewNormalCellManager");

const objc::SEL kSwitchAction = objc::sel("zn_handleMessageIgnoreChatRoom:");
const objc::SEL kSwitchCell = objc::sel("switchCellForSel:target:title:on:");
const objc::SEL kGetSectionAt = objc::sel("getSectionAt:");
const objc::SEL kAddCell = objc::sel("addCell:");
const objc::SEL kGetTableView = objc::sel("getTableView");
const objc::SEL kReloadData = objc::sel("reloadData");
const objc::SEL kGetContact = objc::sel("GetContact");
const objc::SEL kIsOn = objc::sel("isOn");

// ---- the batch

objc::Slot<bool(unsigned int, unsigned int)> previousBatchAddMsg;

void filterBatch(const objc::Object* handler) {
    auto* batch = objc::cast<NSMutableArray>(safeValueForKey(handler, "m_arrMsgList").get());
    if (!batch) return;
    auto map = blocked_chats::storedMap();
    if (!map || map->count() == 0) return;
    blocked_chats::removeBlocked(*batch, *map);
}

bool batchAddMsg(objc::Object* self, objc::SEL cmd, unsigned int addFlag, unsigned int showPush) {
    if (blocked_chats::isOn()) objc::guard([&] { filterBatch(self); });
    return previousBatchAddMsg(self, cmd, addFlag, showPush);
}

// ---- the chat the user is in

objc::Slot<void(bool)> previousViewDidAppear;

void viewDidAppear(objc::Object* self, objc::SEL cmd, bool animated) {
    previousViewDidAppear(self, cmd, animated);
    if (!blocked_chats::isOn()) return;
    objc::guard([&] {
        auto contact = guardedCall<objc::Ref<>>(self, kGetContact).value_or(nullptr);
        if (auto chat = stringForKey(contact, "m_nsUsrName")) blocked_chats::setCurrentChat(*chat);
    });
}

// ---- the switch on the information pages

void addSwitchCell(objc::Object* page, long sectionIndex, const char* title) {
    if (!blocked_chats::isOn()) return;
    auto chat = blocked_chats::currentChat();
    if (!chat) return;
    auto map = blocked_chats::storedMap();
    const bool on = map && blocked_chats::blocks(*map, NSString::make(*chat).get());
    objc::Ref<> table = ivarRead(page, {"m_tableViewInfo"});
    objc::Ref<> section = guardedCall<objc::Ref<>>(table, kGetSectionAt, sectionIndex).value_or(nullptr);
    if (!section) return;
    objc::Ref<> cell = guardedCall<objc::Ref<>>(cellFactoryClass.get(), kSwitchCell, kSwitchAction, page,
                                                NSString::make(title).get(), on)
                           .value_or(nullptr);
    if (!cell || !guardedPerform(section, kAddCell, cell.get())) return;
    guardedPerform(guardedCall<objc::Ref<>>(table, kGetTableView).value_or(nullptr), kReloadData);
}

objc::Slot<void()> previousGroupReload, previousPrivateReload;

void groupReload(objc::Object* self, objc::SEL cmd) {
    previousGroupReload(self, cmd);
    objc::guard([&] { addSwitchCell(self, kGroupSection, kGroupTitle); });
}

void privateReload(objc::Object* self, objc::SEL cmd) {
    previousPrivateReload(self, cmd);
    objc::guard([&] { addSwitchCell(self, kPrivateSection, kPrivateTitle); });
}

void handleSwitch(objc::Object*, objc::SEL, objc::Object* control) {
    objc::guard([&] {
        auto chat = blocked_chats::currentChat();
        if (chat) blocked_chats::setBlocked(*chat, guardedCall<bool>(control, kIsOn).value_or(false));
    });
}

}  // namespace

void installChatBlocking() {
    objc::hookMessage("SyncCmdHandler", "BatchAddMsg:ShowPush:", batchAddMsg, previousBatchAddMsg);
    objc::hookMessage("BaseMsgContentViewController", "viewDidAppear:", viewDidAppear, previousViewDidAppear);
    objc::hookMessage("ChatRoomInfoViewController", "reloadTableData", groupReload, previousGroupReload);
    objc::hookMessage("AddContactToChatRoomViewController", "reloadTableData", privateReload,
                      previousPrivateReload);
    objc::addMethod(objc::getClass("MMUIViewController"), kSwitchAction, handleSwitch, "v@:@");
}

}  // namespace zn
