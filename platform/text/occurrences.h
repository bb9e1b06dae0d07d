#pragma once
// Finding a target in text, and splitting and replacing by it, with the platform's rules: an empty target
// occurs nowhere, ranges are in UTF-16 units, and a case-insensitive match never covers part of a character.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/utf16.h"

namespace text {

enum class CaseSensitivity { sensitive, insensitive };

struct SearchOptions {
    CaseSensitivity caseSensitivity = CaseSensitivity::sensitive;
    bool backwards = false;  // the last occurrence rather than the first
    bool anchored = false;   // only at the start, or with backwards only at the end
};

std::optional<Utf16Range> find(std::string_view text, std::string_view target, SearchOptions options = {});
bool contains(std::string_view text, std::string_view target,
              CaseSensitivity caseSensitivity = CaseSensitivity::sensitive);
bool hasPrefix(std::string_view text, std::string_view prefix,
               CaseSensitivity caseSensitivity = CaseSensitivity::sensitive);
bool hasSuffix(std::string_view text, std::string_view suffix,
               CaseSensitivity caseSensitivity = CaseSensitivity::sensitive);

// Adjacent separators give empty pieces; an empty separator gives the whole text as the only piece.
std::vector<std::string> split(std::string_view text, std::string_view separator);

std::string replaceOccurrences(std::string_view text, std::string_view target, std::string_view replacement,
                               CaseSensitivity caseSensitivity = CaseSensitivity::sensitive);

}  // namespace text
