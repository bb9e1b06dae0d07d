#pragma once
// JSON to and from the value objects: objects are dictionaries, arrays arrays, strings strings, numbers
// numbers (integers stay integers, others are doubles), true/false boolean numbers and null the null object.
#include <string>
#include <string_view>

#include "platform/formats/limits.h"
#include "platform/formats/result.h"
#include "platform/foundation/nsdictionary.h"
#include "platform/objc/runtime.h"

namespace formats {

struct JSONReadingOptions {
    bool mutableContainers = false;  // arrays and dictionaries come back mutable
    bool fragmentsAllowed = false;   // a top level other than an array or an object is accepted
};

Result<objc::Ref<>> readJSON(std::string_view text, JSONReadingOptions options = {},
                             const ReadLimits& limits = {});

// Compact, as the platform writes it: no white space, "/" escaped as "\/", integral doubles without a
// fraction. Any value may be at the top, as with the platform's fragments option.
Result<std::string> writeJSON(const objc::Object* value);

// The dictionary the text holds, or nothing when it is not a JSON object.
objc::Ref<NSDictionary> JSONDictionary(std::string_view text);

}  // namespace formats
