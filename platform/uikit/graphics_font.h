#pragma once
// A font made from a file's bytes (CoreGraphics' CGFont), and its registration for this process (CoreText's
// font manager), after which UIFont finds it by its PostScript or family name.
#include <string_view>

#include "platform/foundation/nsdata.h"
#include "platform/foundation/nserror.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/registered_font_data.h"

class CGFont : public objc::Object {
public:
    static objc::Class staticClass();
    // CGFontCreateWithDataProvider over the data: nil when the bytes are not a font.
    static objc::Ref<CGFont> make(const NSData* data);

    const uikit::FontFace& face() const { return face_; }
    // The file's bytes, which a registration keeps.
    const uikit::FontData& data() const { return data_; }
    objc::Ref<NSString> postScriptName() const {
        return NSString::make(face_.name);
    }  // CGFontCopyPostScriptName

private:
    CGFont(uikit::FontFace face, uikit::FontData data) : face_(std::move(face)), data_(std::move(data)) {}
    uikit::FontFace face_;
    uikit::FontData data_;
};

inline constexpr std::string_view kCTFontManagerErrorDomain = "com.apple.CoreText.CTFontManagerErrorDomain";
inline constexpr long kCTFontManagerErrorAlreadyRegistered = 105;

// CTFontManagerRegisterGraphicsFont: false, with the error when asked for, when a font of that PostScript
// name is already known.
bool CTFontManagerRegisterGraphicsFont(const CGFont* font, objc::Ref<NSError>* error = nullptr);
