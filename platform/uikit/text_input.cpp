#include "platform/uikit/text_input.h"

#include "platform/text/utf16.h"
#include "platform/uikit/pasteboard.h"

namespace uikit {

std::optional<std::string> editedText(const std::string& current, NSRange range, std::string_view typed,
                                      objc::Object* delegate, std::string_view question,
                                      objc::Object* input) {
    objc::SEL sel = objc::sel(question);
    if (objc::respondsToSelector(delegate, sel) &&
        !objc::send<bool(objc::id, NSRange, objc::id)>(delegate, sel, input, range,
                                                       NSString::make(typed).get()))
        return std::nullopt;
    std::size_t start = text::utf8OffsetOfUtf16Index(current, range.location);
    std::size_t end = text::utf8OffsetOfUtf16Index(current, range.location + range.length);
    return current.substr(0, start) + std::string(typed) + current.substr(end);
}

void pasteText(objc::Object* input) {
    if (auto copied = UIPasteboard::generalPasteboard()->string())
        objc::send<void(objc::id)>(input, "insertText:", NSString::make(*copied).get());
}

}  // namespace uikit
