#pragma once
// The app's own bundle: where it lives and what its information dictionary says. Whoever starts the app
// (the host stand-in, a test) sets it; anyone may read it from any thread.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/nsdictionary.h"
#include "platform/objc/runtime.h"

inline constexpr std::string_view kCFBundleIdentifierKey = "CFBundleIdentifier";
inline constexpr std::string_view kCFBundleNameKey = "CFBundleName";
inline constexpr std::string_view kCFBundleDisplayNameKey = "CFBundleDisplayName";
inline constexpr std::string_view kCFBundleVersionKey = "CFBundleVersion";
inline constexpr std::string_view kCFBundleShortVersionStringKey = "CFBundleShortVersionString";

class NSBundle : public objc::Object {
public:
    static objc::Class staticClass();
    // Always there; empty (no path, no information) until the app is set up.
    static NSBundle* mainBundle();

    // The dictionary is copied, so a caller's later change of a mutable one does not leak in.
    void setContents(std::string bundlePath, const NSDictionary* infoDictionary);

    std::string bundlePath() const;
    objc::Ref<NSDictionary> infoDictionary() const;  // never nil
    objc::Ref<> objectForInfoDictionaryKey(std::string_view key) const;
    std::optional<std::string> bundleIdentifier() const;  // nothing when absent or not a string
    // pathForResource:ofType:: the file "name.type" at the top of the bundle folder when it is there, as the
    // file system says now; nothing otherwise. An empty type means the name is the whole file name.
    std::optional<std::string> pathForResource(std::string_view name, std::string_view type) const;

private:
    NSBundle();

    mutable std::mutex mutex_;
    std::string bundlePath_;
    objc::Ref<NSDictionary> infoDictionary_;
};
