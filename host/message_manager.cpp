#include "host/message_manager.h"

#include <algorithm>

#include "host/account.h"
#include "host/game_controller.h"
#include "host/host_class.h"
#include "platform/foundation/nsdata.h"
#include "platform/foundation/nsdictionary.h"
#include "platform/services/notification_center.h"

namespace host {
namespace {

const objc::SEL kAddMsg = objc::sel("AddMsg:MsgWrap:");
const objc::SEL kAsyncOnAddMsg = objc::sel("AsyncOnAddMsg:MsgWrap:");

CMessageMgr* manager(objc::Object* self) {
    return static_cast<CMessageMgr*>(self);
}

void addMsg(objc::Object* self, objc::SEL, objc::Object* chat, objc::Object* message) {
    auto name = stringValue(chat);
    auto* wrap = objc::cast<CMessageWrap>(message);
    if (!name || !wrap) return;
    manager(self)->store(*name, wrap);
    NSNotificationCenter::defaultCenter()->post(
        kMessageAddedNotification, self,
        NSDictionary::make(
            {{NSString::make("chat"), objc::Ref<>(chat)}, {NSString::make("message"), objc::Ref<>(message)}})
            .get());
    if (objc::respondsToSelector(self, kAsyncOnAddMsg))
        objc::send<void(objc::id, objc::id)>(self, kAsyncOnAddMsg, chat, message);
}

void asyncOnAddMsg(objc::Object* self, objc::SEL, objc::Object* chat, objc::Object* message) {
    auto name = stringValue(chat);
    auto* wrap = objc::cast<CMessageWrap>(message);
    if (name && wrap) manager(self)->countUnread(*name, wrap);
}

objc::Ref<> getMsg(objc::Object* self, objc::SEL, objc::Object* chat, long long serverId) {
    auto name = stringValue(chat);
    return name ? manager(self)->find(*name, serverId) : nullptr;
}

// The app sends a game sticker with a result it draws itself, unless one was chosen already.
void addEmoticonMsg(objc::Object* self, objc::SEL, objc::Object* chat, objc::Object* message) {
    auto* wrap = objc::cast<CMessageWrap>(message);
    if (!wrap) return;
    if ((wrap->gameType == kRockPaperScissors || wrap->gameType == kDie) && wrap->gameContent == 0) {
        wrap->gameContent = manager(self)->drawGameResult(wrap->gameType);
        wrap->emoticonMD5 = NSString::make(gameStickerHash(wrap->gameContent));
    }
    if (objc::respondsToSelector(self, kAddMsg))
        objc::send<void(objc::id, objc::id)>(self, kAddMsg, chat, message);
}

void postListChanged(objc::Object* manager, std::string_view chat) {
    NSNotificationCenter::defaultCenter()->post(
        kMessageListChangedNotification, manager,
        NSDictionary::make({{NSString::make("chat"), NSString::make(chat)}}).get());
}

unsigned int unixTimeNow();

// A message made on the phone, such as a notice: kept at its own time, or stamped now with fixTime; announced
// as new only when asked.
void addLocalMsg(objc::Object* self, objc::SEL, objc::Object* chat, objc::Object* message, bool fixTime,
                 bool notify) {
    auto name = stringValue(chat);
    auto* wrap = objc::cast<CMessageWrap>(message);
    if (!name || !wrap) return;
    if (fixTime) wrap->createTime = unixTimeNow();
    manager(self)->insertLocal(*name, wrap);
    if (notify && objc::respondsToSelector(self, kAsyncOnAddMsg))
        objc::send<void(objc::id, objc::id)>(self, kAsyncOnAddMsg, chat, message);
}

void addLocalMsgAtTime(objc::Object* self, objc::SEL, objc::Object* chat, objc::Object* message,
                       unsigned int time) {
    auto name = stringValue(chat);
    auto* wrap = objc::cast<CMessageWrap>(message);
    if (!name || !wrap) return;
    wrap->createTime = time;
    manager(self)->insertLocal(*name, wrap);
}

unsigned int unixTimeNow() {
    return static_cast<unsigned int>(NSDate::now()->timeIntervalSince1970());
}

}  // namespace

objc::Class CMessageMgr::staticClass() {
    static const objc::Class cls = HostClass<CMessageMgr>(kClassName, objc::rootClass())
                                       .method("AddMsg:MsgWrap:", addMsg)
                                       .method("AsyncOnAddMsg:MsgWrap:", asyncOnAddMsg)
                                       .method("GetMsg:n64SvrID:", getMsg)
                                       .method("AddEmoticonMsg:MsgWrap:", addEmoticonMsg)
                                       .method("AddLocalMsg:MsgWrap:fixTime:NewMsgArriveNotify:", addLocalMsg)
                                       .method("AddLocalMsg:MsgWrap:Time:", addLocalMsgAtTime)
                                       .get();
    return cls;
}

CMessageMgr::CMessageMgr() : random_(currentAccount() ? currentAccount()->description().randomSeed : 1) {}

std::vector<objc::Ref<CMessageWrap>> CMessageMgr::messages(std::string_view chat) const {
    std::lock_guard lock(mutex_);
    auto it = chats_.find(chat);
    return it == chats_.end() ? std::vector<objc::Ref<CMessageWrap>>() : it->second.messages;
}

objc::Ref<CMessageWrap> CMessageMgr::find(std::string_view chat, long long serverId) const {
    std::lock_guard lock(mutex_);
    auto it = chats_.find(chat);
    if (it == chats_.end()) return nullptr;
    for (const auto& message : it->second.messages)
        if (message->serverId == serverId) return message;
    return nullptr;
}

std::size_t CMessageMgr::unreadCount(std::string_view chat) const {
    std::lock_guard lock(mutex_);
    auto it = chats_.find(chat);
    return it == chats_.end() ? 0 : it->second.unread;
}

void CMessageMgr::store(std::string_view chat, CMessageWrap* message) {
    std::lock_guard lock(mutex_);
    if (message->serverId == 0) message->serverId = nextServerId_++;
    if (message->createTime == 0) message->createTime = unixTimeNow();
    auto it = chats_.try_emplace(std::string(chat)).first;
    it->second.messages.emplace_back(message);
}

void CMessageMgr::insertLocal(std::string_view chat, CMessageWrap* message) {
    {
        std::lock_guard lock(mutex_);
        auto& messages = chats_.try_emplace(std::string(chat)).first->second.messages;
        auto later = std::find_if(messages.begin(), messages.end(), [&](const objc::Ref<CMessageWrap>& m) {
            return m->createTime > message->createTime;
        });
        messages.emplace(later, message);
    }
    postListChanged(this, chat);
}

bool CMessageMgr::replace(std::string_view chat, const CMessageWrap* message, CMessageWrap* replacement) {
    {
        std::lock_guard lock(mutex_);
        auto it = chats_.find(chat);
        if (it == chats_.end()) return false;
        auto& messages = it->second.messages;
        auto found = std::find_if(messages.begin(), messages.end(),
                                  [&](const objc::Ref<CMessageWrap>& m) { return m.get() == message; });
        if (found == messages.end()) return false;
        *found = replacement;
    }
    postListChanged(this, chat);
    return true;
}

void CMessageMgr::countUnread(std::string_view chat, const CMessageWrap* message) {
    Account* account = currentAccount();
    if (account && stringValue(message->fromUser) == account->userName()) return;
    std::lock_guard lock(mutex_);
    ++chats_[std::string(chat)].unread;
}

unsigned int CMessageMgr::drawGameResult(unsigned int gameType) {
    std::lock_guard lock(mutex_);
    auto [first, last] = gameType == kRockPaperScissors ? std::pair(1u, 3u) : std::pair(4u, 9u);
    return std::uniform_int_distribution<unsigned int>(first, last)(random_);
}

}  // namespace host
