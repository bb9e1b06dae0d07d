#pragma once
// Checks made on property-list bytes before libplist sees them: libplist 2.2 recurses without bound on nested
// binary containers, expands shared binary objects without bound, and an XML document type may declare
// entities. Each returns why the input is refused, or nothing.
#include <string>
#include <string_view>

#include "platform/formats/limits.h"

namespace formats {

std::string screenXmlPropertyList(std::string_view text, const ReadLimits& limits);
std::string screenBinaryPropertyList(std::string_view bytes, const ReadLimits& limits);

}  // namespace formats
