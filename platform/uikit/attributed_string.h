#pragma once
// Attributed strings: text whose UTF-16 units carry attributes (font, foreground colour, paragraph style
// and any other key) in runs. A run is a stretch of units with equal attributes; neighbouring runs always
// differ. The mutable subclass edits text and attributes by range; a range past the end raises
// NSRangeException and changes nothing.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/geometry.h"
#include "platform/foundation/nsdictionary.h"
#include "platform/objc/runtime.h"

inline constexpr std::string_view NSFontAttributeName = "NSFont";
inline constexpr std::string_view NSForegroundColorAttributeName = "NSColor";
inline constexpr std::string_view NSParagraphStyleAttributeName = "NSParagraphStyle";

class NSMutableAttributedString;

class NSAttributedString : public objc::Object {
public:
    struct Run {
        NSRange range;
        objc::Ref<NSDictionary> attributes;
    };

    static objc::Class staticClass();
    // Sent initWithString:attributes:; nil attributes: none.
    static objc::Ref<NSAttributedString> make(std::string_view text, NSDictionary* attributes = nullptr);

    std::string string() const;
    std::size_t length() const { return objc::send<unsigned long>(this, "length"); }
    // The attributes of the unit at `index` and, when asked, the whole run around it.
    objc::Ref<NSDictionary> attributesAt(std::size_t index, NSRange* effectiveRange = nullptr) const {
        return objc::send<objc::Ref<NSDictionary>(unsigned long, void*)>(
            this, "attributesAtIndex:effectiveRange:", index, effectiveRange);
    }
    objc::Ref<> attributeAt(std::string_view name, std::size_t index) const;
    const std::vector<Run>& runs() const { return runs_; }
    objc::Ref<NSMutableAttributedString> mutableCopy() const {
        return objc::send<objc::Ref<NSMutableAttributedString>>(this, "mutableCopy");
    }
    // enumerateAttribute:inRange:options:usingBlock:, each stretch with its value (nil where the attribute is
    // absent); setting `stop` ends it.
    void enumerateAttribute(std::string_view name, NSRange range,
                            std::function<void(objc::Object* value, NSRange range, bool* stop)> body) const;
    bool isEqualToAttributedString(const NSAttributedString* other) const;

protected:
    friend struct NSAttributedStringMethods;
    void requireRange(NSRange range, std::string_view method) const;
    // Makes `index` the start of a run.
    void splitAt(std::size_t index);
    // Joins neighbouring runs with equal attributes and drops empty ones.
    void mergeRuns();

    std::u16string text_;
    std::vector<Run> runs_;
};

class NSMutableAttributedString : public NSAttributedString {
public:
    static objc::Class staticClass();
    static objc::Ref<NSMutableAttributedString> make(std::string_view text = {},
                                                     NSDictionary* attributes = nullptr);

    void addAttribute(std::string_view name, objc::Object* value, NSRange range);
    void addAttributes(NSDictionary* attributes, NSRange range) {
        objc::send<void(objc::id, NSRange)>(this, "addAttributes:range:", attributes, range);
    }
    // Replaces every attribute in the range; nil: none.
    void setAttributes(NSDictionary* attributes, NSRange range) {
        objc::send<void(objc::id, NSRange)>(this, "setAttributes:range:", attributes, range);
    }
    void removeAttribute(std::string_view name, NSRange range);
    void append(NSAttributedString* other) {
        objc::send<void(objc::id)>(this, "appendAttributedString:", other);
    }
    // The new text takes the attributes of the first replaced unit, or of the unit before an empty range.
    void replaceCharacters(NSRange range, std::string_view text);

private:
    friend struct NSAttributedStringMethods;
    // Gives every run inside `range` the attributes `change` makes of its current ones.
    template <class Change>
    void changeAttributes(NSRange range, std::string_view method, Change change);
};
