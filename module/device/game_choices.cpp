#include "module/device/game_choices.h"

namespace zn {
namespace {

constexpr GameChoice kChoices[] = {
    {"剪刀", 1}, {"石头", 2}, {"布", 3}, {"1", 4}, {"2", 5}, {"3", 6}, {"4", 7}, {"5", 8}, {"6", 9},
};

}  // namespace

std::span<const GameChoice> gameChoices(unsigned int gameType) {
    const std::span<const GameChoice> all(kChoices);
    if (gameType == kRockPaperScissors) return all.first(3);
    if (gameType == kDie) return all.subspan(3);
    return {};
}

std::string_view gameQuestion(unsigned int gameType) {
    return gameType == kRockPaperScissors ? "请选择石头/剪刀/布" : "请选择点数";
}

}  // namespace zn
