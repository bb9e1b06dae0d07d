// CMessageMgr AddEmoticonMsg:MsgWrap:: a game sticker the user sends waits for the user to pick its result,
// which is written into the message before the host sends it; "取消" drops the message.
#include "module/core/host/host_access.h"
#include "module/device/device_hooks.h"
#include "module/device/device_keys.h"
#include "module/device/game_choices.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/application.h"

namespace zn {
namespace {

constexpr long long kStickerMessage = 47;
const HostClass gameController("GameController");

objc::Slot<void(objc::id, objc::id)> previousAddEmoticonMsg;

void send(objc::Object* manager, objc::Object* chat, objc::Object* message) {
    previousAddEmoticonMsg(manager, objc::sel("AddEmoticonMsg:MsgWrap:"), chat, message);
}

void writeResult(objc::Object* message, unsigned int result) {
    auto hash = guardedCall<objc::Ref<>>(gameController.get(), objc::sel("getMD5ByGameContent:"), result);
    objc::guard([&] {
        setValueForKey(message, hash.value_or(nullptr).get(), "m_nsEmoticonMD5");
        setValueForKey(message, NSNumber::make(static_cast<long long>(result)).get(), "m_uiGameContent");
    });
}

// Where a sheet can show now: the top of what the key window's root controller presents.
objc::Ref<UIViewController> topPresenter() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    objc::Ref<UIViewController> top = window ? window->rootViewController() : nullptr;
    while (top && top->presentedViewController()) top = top->presentedViewController();
    return top;
}

objc::Ref<UIAlertController> choiceSheet(unsigned int gameType, objc::Object* manager, objc::Object* chat,
                                         objc::Object* message) {
    auto sheet =
        UIAlertController::make("请选择", gameQuestion(gameType), UIAlertControllerStyle::actionSheet);
    for (const GameChoice& choice : gameChoices(gameType)) {
        auto chosen = [keep = objc::Ref<>(manager), chat = objc::Ref<>(chat), message = objc::Ref<>(message),
                       result = choice.result](objc::Object*) {
            writeResult(message.get(), result);
            send(keep.get(), chat.get(), message.get());
        };
        sheet->addAction(UIAlertAction::make(choice.title, UIAlertActionStyle::normal,
                                             Block<void(objc::Object*)>::make(chosen).get())
                             .get());
    }
    sheet->addAction(UIAlertAction::make("取消", UIAlertActionStyle::normal,
                                         Block<void(objc::Object*)>::make([](objc::Object*) {}).get())
                         .get());
    return sheet;
}

// A sheet that cannot show would hold the message for ever: then it goes out as the host made it.
void addEmoticonMsg(objc::Object* self, objc::SEL cmd, objc::Object* chat, objc::Object* message) {
    const unsigned int gameType =
        static_cast<unsigned int>(integerValueOf(safeValueForKey(message, "m_uiGameType")));
    if (!NSUserDefaults::standardUserDefaults()->boolForKey(device_keys::kGamePluginEnabled) ||
        integerValueOf(safeValueForKey(message, "m_uiMessageType")) != kStickerMessage ||
        gameChoices(gameType).empty())
        return previousAddEmoticonMsg(self, cmd, chat, message);
    auto presenter = topPresenter();
    auto sheet = choiceSheet(gameType, self, chat, message);
    if (presenter) presenter->present(sheet.get(), true);
    if (!sheet->presentingViewController()) previousAddEmoticonMsg(self, cmd, chat, message);
}

}  // namespace

void installGameResultHook() {
    objc::hookMessage("CMessageMgr", "AddEmoticonMsg:MsgWrap:", addEmoticonMsg, previousAddEmoticonMsg);
}

}  // namespace zn
