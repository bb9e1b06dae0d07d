#pragma once
// Text of percent-encoded name=value items joined by a separator, as request bodies and payment URLs carry
// it.
#include <string>
#include <string_view>

#include "platform/foundation/nsdictionary.h"

namespace host {

// Items in the dictionary's order; values that are not strings or numbers are left out.
std::string encodeQuery(const NSDictionary* items);

// The items of `text` with names and values percent-decoded; an item without "=" has an empty value and a
// later item wins over an earlier one of the same name. An item whose encoding is broken keeps its raw text.
objc::Ref<NSDictionary> decodeQuery(std::string_view text, std::string_view separator);

}  // namespace host
