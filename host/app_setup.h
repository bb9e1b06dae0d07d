#pragma once
#include "host/description.h"

namespace host {

// The app's bundle information, and its sandbox home with the standard user defaults under it when the
// description names a home. Throws std::runtime_error when the home cannot be made, std::logic_error when the
// standard user defaults were already in use elsewhere.
void setUpApp(const Description& description);

}  // namespace host
