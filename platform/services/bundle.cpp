#include "platform/services/bundle.h"

#include <filesystem>
#include <system_error>

#include "platform/foundation/nsstring.h"

NSBundle::NSBundle() : infoDictionary_(NSDictionary::make()) {}

NSBundle* NSBundle::mainBundle() {
    // Never destroyed: readers on other threads may outlive any static of the process.
    static NSBundle* const bundle = [] {
        auto* b = new NSBundle;
        b->setIsa(staticClass());
        return b;
    }();
    return bundle;
}

void NSBundle::setContents(std::string bundlePath, const NSDictionary* infoDictionary) {
    auto copy =
        NSDictionary::make(infoDictionary ? infoDictionary->entries() : std::vector<NSDictionary::Entry>{});
    std::lock_guard hold(mutex_);
    bundlePath_ = std::move(bundlePath);
    std::swap(infoDictionary_, copy);  // the old dictionary goes after the lock
}

std::string NSBundle::bundlePath() const {
    std::lock_guard hold(mutex_);
    return bundlePath_;
}

objc::Ref<NSDictionary> NSBundle::infoDictionary() const {
    std::lock_guard hold(mutex_);
    return infoDictionary_;
}

objc::Ref<> NSBundle::objectForInfoDictionaryKey(std::string_view key) const {
    return infoDictionary()->objectForKey(key);
}

std::optional<std::string> NSBundle::bundleIdentifier() const {
    return stringValue(objectForInfoDictionaryKey(kCFBundleIdentifierKey));
}

std::optional<std::string> NSBundle::pathForResource(std::string_view name, std::string_view type) const {
    std::string folder = bundlePath();
    if (folder.empty() || name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    std::string file(name);
    if (!type.empty()) file += "." + std::string(type);
    std::filesystem::path path = std::filesystem::path(folder) / file;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return path.string();
}

namespace {

objc::Ref<> mainBundleOf(objc::Object*, objc::SEL) {
    return NSBundle::mainBundle();
}
objc::Ref<> bundlePathOf(NSBundle* self, objc::SEL) {
    return NSString::make(self->bundlePath());
}
objc::Ref<> infoDictionaryOf(NSBundle* self, objc::SEL) {
    return self->infoDictionary();
}

objc::Ref<> bundleIdentifierOf(NSBundle* self, objc::SEL) {
    auto identifier = self->bundleIdentifier();
    if (!identifier) return nullptr;
    return NSString::make(*identifier);
}

objc::Ref<> infoValue(NSBundle* self, objc::SEL, objc::Object* key) {
    auto text = stringValue(key);
    return text ? self->objectForInfoDictionaryKey(*text) : nullptr;
}

objc::Ref<> resourcePath(NSBundle* self, objc::SEL, objc::Object* name, objc::Object* type) {
    auto path = self->pathForResource(stringValue(name).value_or(""), stringValue(type).value_or(""));
    return path ? NSString::make(*path) : nullptr;
}

}  // namespace

objc::Class NSBundle::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSBundle>("NSBundle", objc::rootClass())
                                       .classMethod("mainBundle", mainBundleOf)
                                       .method("bundlePath", bundlePathOf)
                                       .method("infoDictionary", infoDictionaryOf)
                                       .method("bundleIdentifier", bundleIdentifierOf)
                                       .method("objectForInfoDictionaryKey:", infoValue)
                                       .method("pathForResource:ofType:", resourcePath)
                                       .get();
    return cls;
}

namespace {
[[maybe_unused]] const objc::Class registeredBundle = NSBundle::staticClass();
}  // namespace
