#include "platform/uikit/paragraph_style.h"

#include <algorithm>
#include <functional>

#include "platform/uikit/accessor.h"

struct NSParagraphStyleMethods {
    static NSParagraphStyle* style(objc::Object* self) { return static_cast<NSParagraphStyle*>(self); }

    static bool isEqual(objc::Object* self, objc::SEL, objc::Object* other) {
        auto* theirs = objc::cast<NSParagraphStyle>(other);
        return theirs && style(self)->alignment_ == theirs->alignment_ &&
               style(self)->lineSpacing_ == theirs->lineSpacing_;
    }
    static unsigned long hash(objc::Object* self, objc::SEL) {
        return static_cast<unsigned long>(style(self)->alignment_) * 31 +
               std::hash<double>()(style(self)->lineSpacing_);
    }
    // Negative spacing means none, as on the platform.
    static void setLineSpacing(objc::Object* self, objc::SEL, double spacing) {
        style(self)->lineSpacing_ = std::max(0.0, spacing);
    }

    static objc::Class define() {
        using uikit::Accessor;
        return objc::ClassBuilder<NSParagraphStyle>("NSParagraphStyle", objc::rootClass())
            .method("alignment", Accessor<&NSParagraphStyle::alignment_>::get)
            .method("lineSpacing", Accessor<&NSParagraphStyle::lineSpacing_>::get)
            .method("isEqual:", isEqual)
            .method("hash", hash)
            .get();
    }
    static objc::Class defineMutable() {
        using uikit::Accessor;
        return objc::ClassBuilder<NSMutableParagraphStyle>("NSMutableParagraphStyle",
                                                           NSParagraphStyle::staticClass())
            .method("setAlignment:", Accessor<&NSParagraphStyle::alignment_>::set)
            .method("setLineSpacing:", setLineSpacing)
            .get();
    }
};

objc::Class NSParagraphStyle::staticClass() {
    static const objc::Class cls = NSParagraphStyleMethods::define();
    return cls;
}

objc::Class NSMutableParagraphStyle::staticClass() {
    static const objc::Class cls = NSParagraphStyleMethods::defineMutable();
    return cls;
}

[[maybe_unused]] const objc::Class registered = NSMutableParagraphStyle::staticClass();

objc::Ref<NSParagraphStyle> NSParagraphStyle::defaultParagraphStyle() {
    return objc::cast<NSParagraphStyle>(staticClass()->createInstance());
}

objc::Ref<NSMutableParagraphStyle> NSMutableParagraphStyle::make() {
    return objc::cast<NSMutableParagraphStyle>(staticClass()->createInstance());
}
