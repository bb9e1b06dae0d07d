#include "platform/foundation/nsurl.h"

#include "platform/text/percent_encoding.h"

struct NSURLMethods {
    static NSURL* url(objc::Object* self) { return static_cast<NSURL*>(self); }

    static objc::Ref<> fileURLWithPath(objc::Object*, objc::SEL, NSString* path) {
        if (!path) objc::raise("NSInvalidArgumentException", "fileURLWithPath: nil path");
        return NSURL::fileURL(path->utf8());
    }
    static objc::Ref<NSString> path(objc::Object* self, objc::SEL) {
        return NSString::make(url(self)->path_);
    }
    static objc::Ref<NSString> lastPathComponent(objc::Object* self, objc::SEL) {
        return NSString::make(url(self)->lastPathComponent());
    }
    static objc::Ref<NSString> absoluteString(objc::Object* self, objc::SEL) {
        return NSString::make(url(self)->absoluteString());
    }
    static bool isFileURL(objc::Object*, objc::SEL) { return true; }
    // Files picked as copies are the app's own: access needs no grant.
    static bool startAccessing(objc::Object*, objc::SEL) { return true; }
    static void stopAccessing(objc::Object*, objc::SEL) {}

    static objc::Class define() {
        return objc::ClassBuilder<NSURL>("NSURL", objc::rootClass())
            .classMethod("fileURLWithPath:", fileURLWithPath)
            .method("path", path)
            .method("lastPathComponent", lastPathComponent)
            .method("absoluteString", absoluteString)
            .method("isFileURL", isFileURL)
            .method("startAccessingSecurityScopedResource", startAccessing)
            .method("stopAccessingSecurityScopedResource", stopAccessing)
            .get();
    }
};

objc::Class NSURL::staticClass() {
    static const objc::Class cls = NSURLMethods::define();
    return cls;
}

objc::Ref<NSURL> NSURL::fileURL(std::string_view path) {
    auto* made = new NSURL;
    made->setIsa(staticClass());
    made->path_ = path;
    return objc::Ref<NSURL>::adopt(made);
}

std::string NSURL::lastPathComponent() const {
    std::string_view trimmed = path_;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
    std::size_t slash = trimmed.rfind('/');
    return std::string(slash == std::string_view::npos || trimmed == "/" ? trimmed
                                                                         : trimmed.substr(slash + 1));
}

std::string NSURL::absoluteString() const {
    // The characters a URL path may hold as they are (URLPathAllowedCharacterSet).
    static constexpr text::AllowedCharacters pathAllowed{
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$&'()*+,;=:@/"};
    return "file://" + text::percentEncode(path_, pathAllowed);
}

namespace {
[[maybe_unused]] const objc::Class registered = NSURL::staticClass();
}  // namespace
