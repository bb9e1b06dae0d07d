#pragma once
// The simulator's output: one line per thing that happened, stamped with the virtual clock.
#include <string_view>

namespace sim {

enum class Source { device, host, module, scenario };

void say(Source source, std::string_view text);

}  // namespace sim
