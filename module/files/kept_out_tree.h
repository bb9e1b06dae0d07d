#pragma once
// Copying and emptying a folder's contents while leaving one folder beneath it alone. `keptOut` is that
// folder's path relative to the folder ("Caches/MiniCrate"), or empty for none; its own ancestors are
// walked into, never copied or removed whole.
#include <string>

#include "platform/files/error.h"

namespace zn::archives {

// Copies each child of `source` into `target` (which exists) under the same name.
bool copyContentsExcept(const std::string& source, const std::string& target, const std::string& keptOut,
                        files::Error* error);
// Removes each child of `folder` (nothing there: nothing to do); links are removed as links.
bool removeContentsExcept(const std::string& folder, const std::string& keptOut, files::Error* error);

// `inner` relative to `outer` when it lies beneath it, else empty.
std::string relativeBeneath(const std::string& inner, const std::string& outer);

}  // namespace zn::archives
