#pragma once
// Scenarios: one step per line, "#" starts a comment. The steps:
//   wait SECONDS                          move the virtual clock
//   text CHAT FROM WORDS...               a text message arrives (FROM "me": the user sent it)
//   envelope CHAT FROM SENDID             a red envelope arrives
//   answers openable|received|taken|no-timing|not-json   how the envelope service answers from now on
//   open CHAT                             the user opens the chat's screen
//   close                                 the user leaves the screen opened last
//   account                               prints the signed-in user as the account page shows it
//   set KEY bool|int|double|string|list VALUE  a setting written as a settings page writes it (a list:
//                                         "a,b,c", or "-" for an empty one)
//   show KEY                              prints a setting
//   opened N                              waits until the host has had N envelope open requests in all
//   asleep N                              waits until N envelope operations sleep out their delays on the
//                                         clock, so that the next wait wakes them at their time
//   page                                  opens the demonstration settings page (once) and prints it
//   flip CARD ROW                         flips the switch of a row of the open page (both from 0)
//   tap CARD ROW                          taps a row of the open page elsewhere than its switch
//   reply WORDS...                        types WORDS into the alert showing and confirms it
#include <string>
#include <string_view>
#include <vector>

#include "sim/phone.h"

namespace sim {

struct Step {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

// Throws std::invalid_argument naming the line of the first step that makes no sense.
std::vector<Step> parseScenario(std::string_view text);
void play(Phone& phone, const std::vector<Step>& steps);

// The scenario zephyrnook-sim plays when given none.
std::string_view builtInScenario();

}  // namespace sim
