// The file-address face of NSURL: what the document picker and the share sheet hand over.
#include "platform/foundation/nsstring.h"
#include "platform/network/url.h"
#include "platform/text/percent_encoding.h"

namespace {

// The characters a URL path may hold as they are (URLPathAllowedCharacterSet).
constexpr text::AllowedCharacters kPathAllowed{
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$&'()*+,;=:@/"};

// The class-method face: a nil path raises NSInvalidArgumentException instead of answering nil.
objc::Ref<> fileURLWithPath(objc::Object*, objc::SEL, NSString* path) {
    if (!path) objc::raise("NSInvalidArgumentException", "fileURLWithPath: nil path");
    return NSURL::fileURL(path->utf8());
}
objc::Ref<> path(objc::Object* self, objc::SEL) {
    return NSString::make(static_cast<NSURL*>(self)->path());
}
objc::Ref<> lastPathComponent(objc::Object* self, objc::SEL) {
    return NSString::make(static_cast<NSURL*>(self)->lastPathComponent());
}
bool isFileURL(objc::Object* self, objc::SEL) {
    return static_cast<NSURL*>(self)->isFileURL();
}
// Picked copies are the app's own: access needs no grant.
bool startAccessing(objc::Object*, objc::SEL) {
    return true;
}
void stopAccessing(objc::Object*, objc::SEL) {}

// Runs once, at static initialisation, to add these methods to NSURL. fileURLWithPath: goes on the
// metaclass so that it answers as a class method.
const bool added = [] {
    objc::Class cls = NSURL::staticClass();
    objc::addMethod(objc::getMetaClass(cls), objc::sel("fileURLWithPath:"), fileURLWithPath);
    objc::addMethod(cls, objc::sel("path"), path);
    objc::addMethod(cls, objc::sel("lastPathComponent"), lastPathComponent);
    objc::addMethod(cls, objc::sel("isFileURL"), isFileURL);
    objc::addMethod(cls, objc::sel("startAccessingSecurityScopedResource"), startAccessing);
    objc::addMethod(cls, objc::sel("stopAccessingSecurityScopedResource"), stopAccessing);
    return true;
}();

}  // namespace

objc::Ref<NSURL> NSURL::fileURL(std::string_view filePath) {
    return make("file://" + text::percentEncode(filePath, kPathAllowed));
}

std::string NSURL::path() const {
    // A path that fails to decode is returned as it is stored, still encoded.
    return text::percentDecode(parts_.path).value_or(parts_.path);
}

std::string NSURL::lastPathComponent() const {
    std::string whole = path();
    while (whole.size() > 1 && whole.back() == '/') whole.pop_back();
    const std::size_t slash = whole.rfind('/');
    // "/a/b/" gives "b", "/" gives "/", and a path with no slash is returned whole.
    return slash == std::string::npos || whole == "/" ? whole : whole.substr(slash + 1);
}
