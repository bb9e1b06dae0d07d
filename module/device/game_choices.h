#pragma once
// The results a game sticker can be sent with: rock-paper-scissors (game type 1) and a die (game type 2).
// A result's value is its place in the one list of nine, counted from 1.
#include <span>
#include <string_view>

namespace zn {

inline constexpr unsigned int kRockPaperScissors = 1, kDie = 2;

struct GameChoice {
    std::string_view title;
    unsigned int result;
};

// The choices of that game in order; empty for any other game type.
std::span<const GameChoice> gameChoices(unsigned int gameType);
// The sheet's message for that game.
std::string_view gameQuestion(unsigned int gameType);

}  // namespace zn
