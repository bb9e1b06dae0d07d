#include "platform/files/error.h"

#include <utility>

namespace files {

bool fail(Error* slot, int code, std::string description, std::string path, int posixCode) {
    if (slot)
        *slot = Error{std::string(kErrorDomain), code, std::move(description), std::move(path), posixCode};
    return false;
}

}  // namespace files
