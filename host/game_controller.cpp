#include "host/game_controller.h"

#include "host/digest.h"
#include "host/host_class.h"
#include "platform/foundation/nsstring.h"

namespace host {
namespace {

objc::Ref<NSString> getMD5ByGameContent(objc::Object*, objc::SEL, unsigned int result) {
    return NSString::make(gameStickerHash(result));
}

}  // namespace

objc::Class GameController::staticClass() {
    static const objc::Class cls = HostClass<GameController>(kClassName, objc::rootClass())
                                       .classMethod("getMD5ByGameContent:", getMD5ByGameContent)
                                       .get();
    return cls;
}

std::string gameStickerHash(unsigned int result) {
    return hexDigest("game-sticker:" + std::to_string(result));
}

}  // namespace host
