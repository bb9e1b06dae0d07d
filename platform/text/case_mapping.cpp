#include "platform/text/case_mapping.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include <algorithm>

#include "platform/text/code_points.h"
#include "platform/text/icu_bridge.h"
#include "platform/text/utf16.h"

namespace text {
namespace {

using Utf8CaseMapping = void (*)(const char* locale, uint32_t options, icu::StringPiece source,
                                 icu::ByteSink& sink, icu::Edits* edits, UErrorCode& status);

std::string mapCase(std::string_view text, std::string_view locale, Utf8CaseMapping mapping,
                    char (*asciiMapping)(char)) {
    // Without a locale ASCII maps one to one, and that is most of what the platform handles.
    if (locale.empty() && detail::asciiRunLength(text, 0) == text.size()) {
        std::string mapped(text);
        std::transform(mapped.begin(), mapped.end(), mapped.begin(), asciiMapping);
        return mapped;
    }
    const std::string valid = validUtf8(text);
    std::string mapped;
    mapped.reserve(valid.size());
    icu::StringByteSink<std::string> sink(&mapped);
    UErrorCode status = U_ZERO_ERROR;
    mapping(std::string(locale).c_str(), 0,
            icu::StringPiece(valid.data(), static_cast<int32_t>(valid.size())), sink, nullptr, status);
    detail::throwIfFailed(status, "case mapping");
    return mapped;
}

}  // namespace

std::string toUpper(std::string_view text, std::string_view locale) {
    return mapCase(text, locale, icu::CaseMap::utf8ToUpper, detail::asciiUpper);
}

std::string toLower(std::string_view text, std::string_view locale) {
    return mapCase(text, locale, icu::CaseMap::utf8ToLower, detail::asciiLower);
}

}  // namespace text
