#include "module/chat/blocked_chats.h"

#include <vector>

#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"

namespace zn::blocked_chats {
namespace {

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

const objc::SEL kFromUser = objc::sel("m_nsFromUsr");

}  // namespace

bool isOn() {
    return defaults().boolForKey(kSwitch);
}

objc::Ref<NSDictionary> storedMap() {
    return defaults().dictionaryForKey(kChatMapKey);
}

bool blocks(const NSDictionary& map, const objc::Object* chat) {
    return chat && boolValueOf(map.objectForKey(chat));
}

void setBlocked(const std::string& chat, bool blocked) {
    auto map = NSMutableDictionary::make();
    if (auto stored = storedMap())
        for (const auto& [key, value] : stored->entries()) map->setObject(value.get(), key.get());
    if (blocked)
        map->setObject(NSNumber::boolean(true).get(), chat);
    else
        map->removeObjectForKey(chat);
    defaults().setObject(map.get(), kChatMapKey);
}

std::optional<std::string> currentChat() {
    return stringValue(defaults().objectForKey(kCurrentChatKey));
}

void setCurrentChat(const std::string& chat) {
    defaults().setObject(NSString::make(chat).get(), kCurrentChatKey);
}

void removeBlocked(NSMutableArray& batch, const NSDictionary& map) {
    std::vector<objc::Ref<>> kept;
    kept.reserve(batch.count());
    for (const auto& message : batch.items()) {
        const bool blocked = objc::respondsToSelector(message, kFromUser) &&
                             blocks(map, objc::send<objc::Ref<>()>(message, kFromUser).get());
        if (!blocked) kept.push_back(message);
    }
    if (kept.size() == batch.count()) return;
    batch.removeAllObjects();
    for (const auto& message : kept) batch.addObject(message);
}

}  // namespace zn::blocked_chats
