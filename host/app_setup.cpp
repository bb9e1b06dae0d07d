#include "host/app_setup.h"

#include <stdexcept>

#include "platform/defaults/user_defaults.h"
#include "platform/files/sandbox_home.h"
#include "platform/services/bundle.h"

namespace host {
namespace {

objc::Ref<NSDictionary> infoDictionary(const Description& d) {
    auto entry = [](std::string_view key, const std::string& value) {
        return NSDictionary::Entry{NSString::make(key), NSString::make(value)};
    };
    return NSDictionary::make(
        {entry(kCFBundleIdentifierKey, d.bundleIdentifier), entry(kCFBundleNameKey, d.bundleName),
         entry(kCFBundleDisplayNameKey, d.bundleName), entry(kCFBundleShortVersionStringKey, d.version),
         entry(kCFBundleVersionKey, d.version)});
}

}  // namespace

void setUpApp(const Description& description) {
    NSBundle::mainBundle()->setContents(description.bundlePath, infoDictionary(description));
    if (!description.home) return;
    files::Error error;
    if (!files::setHome(*description.home, &error))
        throw std::runtime_error("cannot make the sandbox home " + *description.home + ": " +
                                 error.description);
    if (!NSUserDefaults::setStandardLocation(files::preferencesDirectory(), description.bundleIdentifier))
        throw std::logic_error("the standard user defaults were in use before the host named its home");
}

}  // namespace host
