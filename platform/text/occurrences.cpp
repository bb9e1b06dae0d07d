#include "platform/text/occurrences.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include "platform/text/code_points.h"

namespace text {
namespace {

struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Ill-formed input is searched as what it reads as, U+FFFD, so its matches are those of the valid text.
class ValidText {
public:
    explicit ValidText(std::string_view utf8)
        : repaired_(isValidUtf8(utf8) ? std::string() : validUtf8(utf8)),
          view_(repaired_.empty() ? utf8 : std::string_view(repaired_)) {}
    ValidText(const ValidText&) = delete;
    ValidText& operator=(const ValidText&) = delete;

    std::string_view view() const { return view_; }

private:
    std::string repaired_;
    std::string_view view_;
};

void appendFoldedCase(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += detail::asciiLower(static_cast<char>(c));
        return;
    }
    UChar source[U16_MAX_LENGTH];
    int32_t sourceLength = 0;
    U16_APPEND_UNSAFE(source, sourceLength, c);
    // Full folding turns one character into at most three.
    UChar folded[3 * U16_MAX_LENGTH];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t foldedLength =
        u_strFoldCase(folded, std::size(folded), source, sourceLength, U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status)) {
        detail::appendUtf8(out, c);
        return;
    }
    out += toUtf8(std::u16string_view(folded, foldedLength));
}

// The case folding of valid text; `sourceOffsets`, when given, maps each folded byte (and the end) to the
// start of the character of `text` it came from.
std::string foldCase(std::string_view text, std::vector<std::size_t>* sourceOffsets) {
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t characterStart = offset;
        appendFoldedCase(folded, detail::nextCodePoint(text, offset));
        if (sourceOffsets) sourceOffsets->resize(folded.size(), characterStart);
    }
    if (sourceOffsets) sourceOffsets->push_back(text.size());
    return folded;
}

// One target sought in one text. Case-insensitive searching runs over both case-folded, mapping every match
// back to the text; a match must begin and end where characters of the text do.
class Search {
public:
    Search(std::string_view text, std::string_view target, CaseSensitivity caseSensitivity)
        : text_(text), target_(target), folds_(caseSensitivity == CaseSensitivity::insensitive) {
        if (folds_) {
            foldedText_ = foldCase(text_.view(), &sourceOffsets_);
            foldedTarget_ = foldCase(target_.view(), nullptr);
        }
    }

    std::string_view text() const { return text_.view(); }

    std::optional<ByteRange> find(const SearchOptions& options) const {
        const std::string_view units = haystack();
        const std::size_t length = needle().size();
        if (length == 0 || length > units.size()) return std::nullopt;
        if (options.anchored) return matchAt(options.backwards ? units.size() - length : 0);
        if (options.backwards) {
            for (std::size_t at = units.rfind(needle()); at != std::string_view::npos;
                 at = at == 0 ? std::string_view::npos : units.rfind(needle(), at - 1)) {
                if (auto match = matchAt(at)) return match;
            }
            return std::nullopt;
        }
        for (std::size_t at = units.find(needle()); at != std::string_view::npos;
             at = units.find(needle(), at + 1)) {
            if (auto match = matchAt(at)) return match;
        }
        return std::nullopt;
    }

    // Left to right, none overlapping.
    std::vector<ByteRange> all() const {
        std::vector<ByteRange> matches;
        const std::size_t length = needle().size();
        if (length == 0) return matches;
        for (std::size_t at = haystack().find(needle()); at != std::string_view::npos;) {
            const auto match = matchAt(at);
            if (match) matches.push_back(*match);
            at = haystack().find(needle(), at + (match ? length : 1));
        }
        return matches;
    }

private:
    std::string_view haystack() const { return folds_ ? std::string_view(foldedText_) : text_.view(); }
    std::string_view needle() const { return folds_ ? std::string_view(foldedTarget_) : target_.view(); }

    std::size_t sourceOffset(std::size_t unit) const { return folds_ ? sourceOffsets_[unit] : unit; }

    // Valid UTF-8 matched byte for byte always starts and ends on characters; folded text may not.
    bool startsCharacter(std::size_t unit) const {
        return !folds_ || unit == 0 || unit == foldedText_.size() ||
               sourceOffsets_[unit] != sourceOffsets_[unit - 1];
    }

    std::optional<ByteRange> matchAt(std::size_t at) const {
        const std::size_t end = at + needle().size();
        if (haystack().substr(at, needle().size()) != needle()) return std::nullopt;
        if (!startsCharacter(at) || !startsCharacter(end)) return std::nullopt;
        return ByteRange{sourceOffset(at), sourceOffset(end)};
    }

    ValidText text_;
    ValidText target_;
    bool folds_;
    std::string foldedText_;
    std::string foldedTarget_;
    std::vector<std::size_t> sourceOffsets_;
};

}  // namespace

std::optional<Utf16Range> find(std::string_view text, std::string_view target, SearchOptions options) {
    const Search search(text, target, options.caseSensitivity);
    const auto match = search.find(options);
    if (!match) return std::nullopt;
    const std::string_view valid = search.text();
    return Utf16Range{utf16IndexOfUtf8Offset(valid, match->begin),
                      utf16Length(valid.substr(match->begin, match->end - match->begin))};
}

bool contains(std::string_view text, std::string_view target, CaseSensitivity caseSensitivity) {
    return Search(text, target, caseSensitivity).find({caseSensitivity}).has_value();
}

bool hasPrefix(std::string_view text, std::string_view prefix, CaseSensitivity caseSensitivity) {
    return Search(text, prefix, caseSensitivity).find({caseSensitivity, false, true}).has_value();
}

bool hasSuffix(std::string_view text, std::string_view suffix, CaseSensitivity caseSensitivity) {
    return Search(text, suffix, caseSensitivity).find({caseSensitivity, true, true}).has_value();
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    const Search search(text, separator, CaseSensitivity::sensitive);
    std::vector<std::string> pieces;
    std::size_t pieceStart = 0;
    for (const ByteRange& match : search.all()) {
        pieces.emplace_back(search.text().substr(pieceStart, match.begin - pieceStart));
        pieceStart = match.end;
    }
    pieces.emplace_back(search.text().substr(pieceStart));
    return pieces;
}

std::string replaceOccurrences(std::string_view text, std::string_view target, std::string_view replacement,
                               CaseSensitivity caseSensitivity) {
    const Search search(text, target, caseSensitivity);
    const std::string validReplacement = validUtf8(replacement);
    std::string result;
    std::size_t copiedUpTo = 0;
    for (const ByteRange& match : search.all()) {
        result.append(search.text().substr(copiedUpTo, match.begin - copiedUpTo));
        result += validReplacement;
        copiedUpTo = match.end;
    }
    result.append(search.text().substr(copiedUpTo));
    return result;
}

}  // namespace text
