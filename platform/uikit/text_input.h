#pragma once
// What text fields and text views share: their text, font, colour and the edit a person types, which
// their delegate may refuse.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/nsstring.h"
#include "platform/uikit/font.h"
#include "platform/uikit/view.h"

enum class UIKeyboardType : long {
    standard = 0,
    asciiCapable = 1,
    numbersAndPunctuation = 2,
    url = 3,
    numberPad = 4,
    phonePad = 5,
    emailAddress = 7,
    decimalPad = 8
};
enum class UITextAutocapitalizationType : long { none = 0, words = 1, sentences = 2, allCharacters = 3 };

namespace uikit {

// The text of `input` (a field or a view) after `typed` replaces `range`, or nothing when the delegate's
// `question` (asked with the range and the replacement) refuses it.
std::optional<std::string> editedText(const std::string& current, NSRange range, std::string_view typed,
                                      objc::Object* delegate, std::string_view question, objc::Object* input);

// paste: of a field or a view: the pasteboard's text typed in (through insertText:), nothing without one.
void pasteText(objc::Object* input);

}  // namespace uikit
