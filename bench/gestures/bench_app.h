#pragma once
// The stand-in host both gesture benchmarks run in: started once, the module loaded into it on first need,
// with a chat open whose rows the fingers cross.
#include <dlfcn.h>

#include "host/chat_table_view_cell.h"
#include "host/host.h"

namespace gesture_bench {

inline host::Host& app() {
    static host::Host& running = *new host::Host();
    return running;
}

inline bool& moduleLoaded() {
    static bool loaded = false;
    return loaded;
}
inline bool loadModule() {
    app();
    if (!moduleLoaded()) moduleLoaded() = dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL) != nullptr;
    return moduleLoaded();
}

}  // namespace gesture_bench
