/*
 * Reads what merging needs from host objects by key and selector, trying several names in turn and
 * taking the first that answers. Node lists come from the chat controller or a table's data
 * source, and messages from a node or a cell's view model. messageFacts turns a message into a
 * Message and caches it on the message in a runtime-made object, checked against the message's
 * create time. Flags from computeFlags are stored on the message as two numbers and read back by
 * attachedFlags.
 */
#include "module/chat/merge_messages.h"

#include <cstdint>

#include "module/core/host/host_access.h"
#include "platform/foundation/foundation.h"

namespace zn::merge {
namespace {

// Association keys: only the addresses matter, one per slot.
const char kFactsKey = 0, kHideAvatarKey = 0, kMergedKey = 0;
constinit HostClass messageClass("CMessageWrap");
const objc::SEL kIsChatRoomMessage = objc::sel("IsChatRoomMessage");
const objc::SEL kGetNodes = objc::sel("getArrMessageNodeData");
const objc::SEL kNodeArray = objc::sel("messageNodeDataArray");
// The message getters of a node or view model, in the order they are tried.
const objc::SEL kMessageGetters[] = {objc::sel("messageWrap"), objc::sel("msgWrap")};

// The time cache of a message, with the rest of what merging reads of it.
class CachedFacts : public objc::Object {
public:
    // Made once on first use, under its own runtime name, so instances can be attached to host
    // messages.
    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<CachedFacts>("WMMMessageFacts", objc::rootClass()).get();
        return cls;
    }
    // The create time the facts were read with; a different value on a later read makes the cache
    // stale.
    std::uint32_t rawTime = 0;
    Message facts;
};

objc::Ref<NSArray> nonEmptyArray(objc::Ref<> value) {
    auto* array = objc::cast<NSArray>(value.get());
    // A non-array or an empty array counts as nothing, so callers move on to their next source.
    return array && array->count() > 0 ? objc::Ref<NSArray>(array) : nullptr;
}

std::string stringOf(const objc::Object* obj, std::string_view key) {
    return stringValue(safeValueForKey(obj, key)).value_or("");
}

bool containsGroupMark(const std::string& name) {
    return name.find("@chatroom") != std::string::npos;
}

std::int64_t firstPositiveTime(const objc::Object* message) {
    for (const char* key : candidates::messageTime) {
        objc::Ref<NSNumber> number = objc::cast<NSNumber>(safeValueForKey(message, key));
        // The first candidate key holding a number of at least 1 wins; if none does, the result is
        // 0, which secondsFromRaw turns into an unknown time.
        if (number && number->longLongValue() >= 1) return number->longLongValue();
    }
    return 0;
}

Message readFacts(const objc::Object* message, std::uint32_t rawTime) {
    Message m;
    m.type = static_cast<unsigned>(integerValueOf(safeValueForKey(message, "m_uiMessageType")));
    m.from = stringOf(message, "m_nsFromUsr");
    m.to = stringOf(message, "m_nsToUsr");
    // The sender stays the from-user unless the message touches a group and a member name can be
    // read.
    m.sender = m.from;
    if (containsGroupMark(m.from) || containsGroupMark(m.to))
        if (auto member = candidateNameRead(message, candidates::groupSender)) m.sender = *member;
    // A non-zero create time wins; otherwise the candidate time keys are tried.
    m.time = secondsFromRaw(rawTime != 0 ? rawTime : firstPositiveTime(message));
    // The message's own answer decides when it has that method, and a failed call means not a
    // group; otherwise a group mark on either party makes it one.
    m.group = objc::respondsToSelector(message, kIsChatRoomMessage)
                  ? guardedCall<bool>(message, kIsChatRoomMessage).value_or(false)
                  : containsGroupMark(m.from) || containsGroupMark(m.to);
    return m;
}

objc::Ref<> firstMessage(const objc::Object* obj) {
    for (objc::SEL getter : kMessageGetters)
        if (auto found = guardedCall<objc::Ref<>>(obj, getter).value_or(nullptr)) return found;
    for (const char* key : {"m_msgWrap", "_msgWrap"})
        if (auto found = safeValueForKey(obj, key)) return found;
    return nullptr;
}

bool flagOf(const objc::Object* message, const void* key) {
    auto* number = objc::cast<NSNumber>(objc::getAssociatedObject(message, key).get());
    return number && number->boolValue();
}

}  // namespace

objc::Ref<NSArray> nodesOfController(const objc::Object* controller) {
    if (!controller) return nullptr;
    if (auto nodes = nonEmptyArray(guardedCall<objc::Ref<>>(controller, kGetNodes).value_or(nullptr)))
        return nodes;
    for (const char* key : {"m_arrMessageNodeData", "m_newArrMessageNodeData"})
        if (auto nodes = nonEmptyArray(safeValueForKey(controller, key))) return nodes;
    return nullptr;
}

objc::Ref<NSArray> nodesOfDataSource(const objc::Object* dataSource) {
    if (!dataSource) return nullptr;
    for (const char* key : {"m_arrMessageNodeData", "arrMessageNodeData", "m_arrMessages", "messages"})
        if (auto nodes = nonEmptyArray(safeValueForKey(dataSource, key))) return nodes;
    return nonEmptyArray(guardedCall<objc::Ref<>>(dataSource, kNodeArray).value_or(nullptr));
}

objc::Ref<> messageOfNode(const objc::Object* node) {
    if (!node) return nullptr;
    if (auto found = firstMessage(node)) return found;
    objc::Ref<> message = safeValueForKey(node, "message");
    objc::Class cls = messageClass.get();
    // The plain message key is accepted only when it holds the host message class, and gives
    // nothing when that class is not found.
    return message && cls && objc::isKindOfClass(message.get(), cls) ? message : nullptr;
}

objc::Ref<> messageOfCell(const objc::Object* cell) {
    objc::Ref<> model = safeValueForKey(cell, "viewModel");
    return model ? firstMessage(model.get()) : nullptr;
}

const Message* messageFacts(const objc::Object* message) {
    if (!message) return nullptr;
    // Read on every call and narrowed to 32 bits, so the cached facts can be checked against it.
    const auto rawTime =
        static_cast<std::uint32_t>(integerValueOf(safeValueForKey(message, "m_uiCreateTime")));
    auto* cached = objc::cast<CachedFacts>(objc::getAssociatedObject(message, &kFactsKey).get());
    // If the time is unchanged, the cached facts come back without reading the message again.
    if (cached && cached->rawTime == rawTime) return &cached->facts;
    auto made = objc::cast<CachedFacts>(CachedFacts::staticClass()->createInstance());
    made->rawTime = rawTime;
    made->facts = readFacts(message, rawTime);
    objc::setAssociatedObject(message, &kFactsKey, made.get());
    return &made->facts;
}

void attachFlags(const objc::Object* message, Flags flags) {
    // Stored as numbers; attachedFlags reads a missing one as false, so a message that was never
    // flagged is neither merged nor hidden.
    objc::setAssociatedObject(message, &kHideAvatarKey, NSNumber::boolean(flags.hideAvatar).get());
    objc::setAssociatedObject(message, &kMergedKey, NSNumber::boolean(flags.merged).get());
}

Flags attachedFlags(const objc::Object* message) {
    return {.hideAvatar = flagOf(message, &kHideAvatarKey), .merged = flagOf(message, &kMergedKey)};
}

}  // namespace zn::merge
