#pragma once
// The machine field of the system's uname: the phone's hardware model identifier ("iPhone15,2"). The
// simulator and tests set which phone the app runs on; anyone may read it from any thread.
#include <string>

namespace services {

std::string machineIdentifier();
void setMachineIdentifier(std::string identifier);

}  // namespace services
