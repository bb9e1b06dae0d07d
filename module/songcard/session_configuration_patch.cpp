/*
 * Registers a runtime class whose protocolClasses getter returns an array holding only
 * CSSongCoverURLProtocol, then exchanges that getter with the one on the platform's
 * session-configuration class. After the exchange, asking any configuration of that class for
 * protocolClasses gets this array, and the platform implementation sits on CSSessionConfiguration.
 * patchSessionConfigurations makes the exchange at most once per process.
 */
#include "module/songcard/session_configuration_patch.h"

#include <mutex>

#include "module/songcard/song_cover_url_protocol.h"
#include "platform/foundation/nsarray.h"

namespace {

objc::Ref<> protocolClasses(objc::Object*, objc::SEL) {
    return NSArray::make({objc::Ref<>(CSSongCoverURLProtocol::staticClass())});
}

// swizzleSelector:fromClass:toClass:: only when both classes have the method.
void swizzleSelector(objc::SEL selector, objc::Class from, objc::Class to) {
    objc::Method* original = objc::getInstanceMethod(from, selector);
    objc::Method* replacement = objc::getInstanceMethod(to, selector);
    // A second exchange would swap the getters back, which is why callers check isSwizzle first.
    if (original && replacement) objc::exchangeImplementations(original, replacement);
}

}  // namespace

objc::Class CSSessionConfiguration::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<CSSessionConfiguration>("CSSessionConfiguration", objc::rootClass())
            .method("protocolClasses", protocolClasses)
            .get();
    return cls;
}

CSSessionConfiguration* CSSessionConfiguration::shared() {
    static CSSessionConfiguration* shared = objc::make<CSSessionConfiguration>(staticClass()).leak();
    return shared;
}

void CSSessionConfiguration::load() {
    // Set before the lookup, so a process that has neither class does not try again.
    isSwizzle_ = true;
    // The concrete private class comes first, and the public class is the fallback.
    objc::Class target = objc::getClass("__NSCFURLSessionConfiguration");
    if (!target) target = objc::getClass("NSURLSessionConfiguration");
    if (!target) return;
    swizzleSelector(objc::sel("protocolClasses"), target, staticClass());
}

namespace zn::songcard {

void patchSessionConfigurations() {
    static std::mutex mutex;
    // The lock keeps two concurrent callers from both seeing isSwizzle false and exchanging twice.
    std::lock_guard lock(mutex);
    auto* shared = CSSessionConfiguration::shared();
    if (!shared->isSwizzle()) shared->load();
}

}  // namespace zn::songcard
