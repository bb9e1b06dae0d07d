#include "platform/files/error.h"

#include <utility>

namespace files {

bool fail(Error* slot, int code, std::string description) {
    if (slot) *slot = Error{std::string(kErrorDomain), code, std::move(description)};
    return false;
}

}  // namespace files
