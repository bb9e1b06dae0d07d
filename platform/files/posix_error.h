#pragma once
// Turns a failed POSIX call into the platform's error record, naming the item.
#include <string>
#include <string_view>

#include "platform/files/error.h"

namespace files {

// Whether a failed call was reading an item or changing one: the same errno means a different code.
enum class Access { read, write };

// `what` names the action and the item, as in "Couldn't remove “/a/b”"; the system's reason follows. The
// errno and `path` (the item, when given) go into the record's detail.
bool failWithErrno(Error* slot, int errnum, Access access, std::string_view what, std::string path = {});

std::string quotedPath(std::string_view path);

}  // namespace files
