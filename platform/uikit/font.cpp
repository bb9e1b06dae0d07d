#include "platform/uikit/font.h"

#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/text_metrics.h"

namespace {
namespace imp {

UIFont* font(objc::Object* self) { return static_cast<UIFont*>(self); }

objc::Ref<UIFont> systemFontOfSize(objc::Object*, objc::SEL, double size) {
    return UIFont::make(uikit::systemFontFace(UIFontWeightRegular), size);
}
objc::Ref<UIFont> boldSystemFontOfSize(objc::Object*, objc::SEL, double size) {
    return UIFont::make(uikit::systemFontFace(UIFontWeightBold), size);
}
objc::Ref<UIFont> systemFontOfSizeWeight(objc::Object*, objc::SEL, double size, double weight) {
    return UIFont::make(uikit::systemFontFace(weight), size);
}
// A PostScript name, or else a family name standing for the family's first face.
objc::Ref<UIFont> fontWithNameSize(objc::Object*, objc::SEL, NSString* name, double size) {
    if (!name) return nullptr;
    auto face = uikit::fontFaceNamed(name->utf8());
    if (!face) {
        std::vector<std::string> familyFaces = uikit::fontNamesForFamily(name->utf8());
        if (!familyFaces.empty()) face = uikit::fontFaceNamed(familyFaces.front());
    }
    return face ? UIFont::make(*face, size) : nullptr;
}

objc::Ref<NSArray> stringArray(const std::vector<std::string>& names) {
    std::vector<objc::Ref<>> items;
    for (const auto& n : names) items.push_back(NSString::make(n));
    return NSArray::make(std::move(items));
}
objc::Ref<NSArray> familyNames(objc::Object*, objc::SEL) { return stringArray(uikit::fontFamilyNames()); }
objc::Ref<NSArray> fontNamesForFamilyName(objc::Object*, objc::SEL, NSString* family) {
    return stringArray(family ? uikit::fontNamesForFamily(family->utf8()) : std::vector<std::string>{});
}

objc::Ref<NSString> fontName(objc::Object* self, objc::SEL) { return NSString::make(font(self)->fontName()); }
objc::Ref<NSString> familyName(objc::Object* self, objc::SEL) { return NSString::make(font(self)->familyName()); }
double pointSize(objc::Object* self, objc::SEL) { return font(self)->pointSize(); }
double lineHeight(objc::Object* self, objc::SEL) { return font(self)->lineHeight(); }
objc::Ref<UIFont> fontWithSize(objc::Object* self, objc::SEL, double size) { return font(self)->withSize(size); }

}  // namespace imp
}  // namespace

objc::Class UIFont::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<UIFont>("UIFont", objc::rootClass())
                                       .classMethod("systemFontOfSize:", imp::systemFontOfSize)
                                       .classMethod("boldSystemFontOfSize:", imp::boldSystemFontOfSize)
                                       .classMethod("systemFontOfSize:weight:", imp::systemFontOfSizeWeight)
                                       .classMethod("fontWithName:size:", imp::fontWithNameSize)
                                       .classMethod("familyNames", imp::familyNames)
                                       .classMethod("fontNamesForFamilyName:", imp::fontNamesForFamilyName)
                                       .method("fontName", imp::fontName)
                                       .method("familyName", imp::familyName)
                                       .method("pointSize", imp::pointSize)
                                       .method("lineHeight", imp::lineHeight)
                                       .method("fontWithSize:", imp::fontWithSize)
                                       .get();
    return cls;
}

objc::Ref<UIFont> UIFont::systemFont(double size) {
    return objc::send<objc::Ref<UIFont>>(staticClass(), "systemFontOfSize:", size);
}
objc::Ref<UIFont> UIFont::boldSystemFont(double size) {
    return objc::send<objc::Ref<UIFont>>(staticClass(), "boldSystemFontOfSize:", size);
}
objc::Ref<UIFont> UIFont::systemFont(double size, double weight) {
    return objc::send<objc::Ref<UIFont>>(staticClass(), "systemFontOfSize:weight:", size, weight);
}
objc::Ref<UIFont> UIFont::named(std::string_view name, double size) {
    return objc::send<objc::Ref<UIFont>>(staticClass(), "fontWithName:size:", NSString::make(name).get(), size);
}

objc::Ref<UIFont> UIFont::make(uikit::FontFace face, double size) {
    auto* f = new UIFont(std::move(face), size);
    f->setIsa(staticClass());
    return objc::Ref<UIFont>::adopt(f);
}

double UIFont::lineHeight() const { return uikit::lineHeight(*this); }
objc::Ref<UIFont> UIFont::withSize(double size) const { return make(face_, size); }
