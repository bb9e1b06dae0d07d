// The shared object's entry: when a host loads the module, the loader runs this, and the installers hook the
// host's classes before the host's application object exists.
#include "module/core/bootstrap/installers.h"

namespace {
__attribute__((constructor)) void loadZephyrnook() { zn::runInstallers(); }
}  // namespace
