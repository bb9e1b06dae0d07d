#include "platform/formats/limits.h"

namespace formats {

std::string tooLarge(std::size_t maxBytes) {
    return "the input is larger than " + std::to_string(maxBytes) + " bytes";
}

std::string tooDeep(int maxDepth) {
    return "the value nests deeper than " + std::to_string(maxDepth) + " levels";
}

std::string tooManyValues(std::size_t maxValues) {
    return "the input holds more than " + std::to_string(maxValues) + " values";
}

}  // namespace formats
