#pragma once
// Property lists (XML and binary) to and from the value objects: dictionaries with string keys, arrays,
// strings, numbers (integers, reals, booleans), dates and data.
//
// Integers are signed 64-bit, as libplist 2.2 hands them over: an unsigned value above the signed range
// cannot be written, and one read from a foreign file comes back as its two's-complement signed value. A UID
// (keyed archives) reads as the dictionary {"CF$UID": number}, the form the XML flavour spells it in. The XML
// flavour keeps dates to the second; a binary date before 2001 with a fraction of a second reads back with
// the fraction misplaced (libplist 2.2). A string is cut at a NUL character, in either flavour.
#include <string>
#include <string_view>

#include "platform/formats/limits.h"
#include "platform/formats/result.h"
#include "platform/objc/runtime.h"

namespace formats {

enum class PropertyListFormat { xml, binary };

// Either flavour, told apart by the binary header. Containers come back immutable.
Result<objc::Ref<>> readPropertyList(std::string_view bytes, const ReadLimits& limits = {});

// Fails on anything that is not a property-list value, naming what it met.
Result<std::string> writePropertyList(const objc::Object* value, PropertyListFormat format);

}  // namespace formats
