#pragma once
// The classes and selectors this process's host lacks. The first host to start fixes them: classes it
// defines live for the process, so every later host must lack the same ones.
#include "host/description.h"

namespace host {

// Throws std::logic_error when another host already fixed a different set.
void fixLeftOut(const LeftOut& leftOut);
const LeftOut& leftOut();

}  // namespace host
