#include "platform/objc/exception.h"

namespace objc {

void raise(std::string name, std::string reason) {
    throw Exception(std::move(name), std::move(reason));
}

}  // namespace objc
