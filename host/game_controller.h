#pragma once
// The app's game-sticker helper: each result of rock-paper-scissors (1 to 3) and of a die (4 to 9) has a
// sticker of its own, named by its hash.
#include <string>

#include "platform/objc/runtime.h"

namespace host {

inline constexpr unsigned int kRockPaperScissors = 1;
inline constexpr unsigned int kDie = 2;

class GameController : public objc::Object {
public:
    static constexpr const char* kClassName = "GameController";
    static objc::Class staticClass();
};

std::string gameStickerHash(unsigned int result);

}  // namespace host
