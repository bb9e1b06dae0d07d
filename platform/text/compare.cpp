#include "platform/text/compare.h"

#include <unicode/coll.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/text/code_points.h"
#include "platform/text/icu_bridge.h"

namespace text {
namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

// A byte that is not a continuation byte always starts a character, however broken the text around it is.
bool startsCharacter(std::string_view text, std::size_t offset) {
    return offset >= text.size() || (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
}

// Where two texts start to differ, backed up to a character start that both share.
std::size_t sharedCharacterStart(std::string_view a, std::string_view b) {
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t at = std::mismatch(a.begin(), a.begin() + shorter, b.begin()).first - a.begin();
    while (at > 0 && !(startsCharacter(a, at) && startsCharacter(b, at))) --at;
    return at;
}

// Of two texts equal up to where one ended, the one that goes on is greater.
int compareRemainders(bool aGoesOn, bool bGoesOn) {
    return static_cast<int>(aGoesOn) - static_cast<int>(bGoesOn);
}

std::u16string utf16Units(char32_t c) {
    if (detail::utf16Width(c) == 1) return std::u16string(1, static_cast<char16_t>(c));
    return {detail::leadSurrogate(c), detail::trailSurrogate(c)};
}

// Collators are costly to build and safe to share for comparing, so each locale gets one for the process.
const icu::Collator& standardCollator(std::string_view locale) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<icu::Collator>, std::less<>> collators;
    std::lock_guard lock(mutex);
    auto found = collators.find(locale);
    if (found != collators.end()) return *found->second;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(detail::makeLocale(locale), status));
    detail::throwIfFailed(status, "collator for locale " + std::string(locale));
    // Tertiary strength keeps case and width differences last, after every letter and digit has spoken.
    collator->setStrength(icu::Collator::TERTIARY);
    collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    detail::throwIfFailed(status, "numeric collation");
    return *collators.emplace(std::string(locale), std::move(collator)).first->second;
}

}  // namespace

int compareLiteral(std::string_view a, std::string_view b) {
    std::size_t offsetA = sharedCharacterStart(a, b);
    std::size_t offsetB = offsetA;
    while (offsetA < a.size() && offsetB < b.size()) {
        const char32_t charA = detail::nextCodePoint(a, offsetA);
        const char32_t charB = detail::nextCodePoint(b, offsetB);
        if (charA != charB) return utf16Units(charA) < utf16Units(charB) ? -1 : 1;
    }
    return compareRemainders(offsetA < a.size(), offsetB < b.size());
}

int compareCaseInsensitive(std::string_view a, std::string_view b) {
    std::size_t at = 0;
    for (; at < a.size() && at < b.size() && detail::isAscii(a[at]) && detail::isAscii(b[at]); ++at) {
        const char lowerA = detail::asciiLower(a[at]);
        const char lowerB = detail::asciiLower(b[at]);
        if (lowerA != lowerB) return lowerA < lowerB ? -1 : 1;
    }
    if (at == a.size() || at == b.size()) return compareRemainders(at < a.size(), at < b.size());
    // Folding is per character, so the equal ASCII prefix needs no second look.
    const icu::UnicodeString restA = detail::toUnicodeString(a.substr(at));
    const icu::UnicodeString restB = detail::toUnicodeString(b.substr(at));
    return sign(restA.caseCompare(restB, U_FOLD_CASE_DEFAULT));
}

int compareLocalizedStandard(std::string_view a, std::string_view b, std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order = standardCollator(locale).compareUTF8(
        icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
        icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    detail::throwIfFailed(status, "collation");
    return order == UCOL_EQUAL ? compareLiteral(a, b) : static_cast<int>(order);
}

}  // namespace text
