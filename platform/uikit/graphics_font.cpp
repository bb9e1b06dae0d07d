#include "platform/uikit/graphics_font.h"

#include "platform/uikit/font_file.h"

objc::Class CGFont::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<CGFont>("CGFont", objc::rootClass()).get();
    return cls;
}

objc::Ref<CGFont> CGFont::make(const NSData* data) {
    if (!data) return nullptr;
    std::optional<uikit::FontFace> face = uikit::readFontFace(data->bytes());
    if (!face) return nullptr;
    auto* font =
        new CGFont(std::move(*face), std::make_shared<const std::vector<std::uint8_t>>(data->bytes()));
    font->setIsa(staticClass());
    return objc::Ref<CGFont>::adopt(font);
}

bool CTFontManagerRegisterGraphicsFont(const CGFont* font, objc::Ref<NSError>* error) {
    if (font && uikit::registerFontFile(font->face(), font->data())) return true;
    if (error) {
        *error = NSError::make(kCTFontManagerErrorDomain, kCTFontManagerErrorAlreadyRegistered,
                               font ? "字体已注册：" + font->face().name : std::string("没有字体"));
    }
    return false;
}
