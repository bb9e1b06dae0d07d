#pragma once
// The general pasteboard: the text or image the user copied last (a copy replaces what was there), and a
// count of the changes made to it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/nsstring.h"
#include "platform/objc/runtime.h"

class UIImage;

class UIPasteboard : public objc::Object {
public:
    static objc::Class staticClass();
    static UIPasteboard* generalPasteboard();  // lives for the process

    // Nothing while no text was copied.
    std::optional<std::string> string() const;
    // Each write counts as a change, even of the same text; nil clears it.
    void setString(NSString* text) { objc::send<void(objc::id)>(this, "setString:", text); }
    objc::Ref<UIImage> image() const;
    void setImage(UIImage* image);
    long changeCount() const { return objc::send<long>(this, "changeCount"); }

private:
    friend struct UIPasteboardMethods;
    objc::Ref<NSString> string_;
    objc::Ref<UIImage> image_;
    long changeCount_ = 0;
};
