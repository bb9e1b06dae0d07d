#pragma once
// Scenarios: one step per line, "#" starts a comment. The steps themselves live under sim/steps/, one file
// per area; the README lists them.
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
// A step that fails ends the scenario: std::runtime_error naming its line.
void play(Phone& phone, const std::vector<Step>& steps);

// The scenario zephyrnook-sim plays when given none.
std::string_view builtInScenario();

}  // namespace sim
