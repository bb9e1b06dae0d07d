#include "module/redenvelope/func_service.h"

#include <stdexcept>
#include <string>

#include "module/core/config/runtime_arguments.h"
#include "module/core/host/host_access.h"
#include "platform/foundation/geometry.h"
#include "platform/text/date_formatter.h"

NSString* const WCPLShortDateFormat = NSString::make("yyyy-MM-dd").leak();
NSString* const WCPLLongDateFormat = NSString::make("yyyy-MM-dd HH:mm:ss").leak();

namespace zn::func_service {
namespace {

constinit HostClass screenClass("UIScreen");

CGRect mainScreenBounds() {
    auto screen = guardedCall<objc::Ref<>>(screenClass.get(), objc::sel("mainScreen"));
    if (!screen) return {};
    return guardedCall<CGRect>(*screen, objc::sel("bounds")).value_or(CGRect{});
}

namespace imp {
double screenWidth(objc::Object*, objc::SEL) {
    return func_service::screenWidth();
}
double screenHeight(objc::Object*, objc::SEL) {
    return func_service::screenHeight();
}
objc::Ref<> stringFromDate(objc::Object*, objc::SEL, objc::Object* date, objc::Object* pattern) {
    auto when = argumentAs<NSDate>(date);
    auto format = argumentAs<NSString>(pattern);
    if (!when || !*when || !format || !*format) return nullptr;
    return func_service::stringFromDate(*when, (*format)->utf8());
}
}  // namespace imp

}  // namespace

double screenWidth() {
    return mainScreenBounds().size.width;
}
double screenHeight() {
    return mainScreenBounds().size.height;
}

objc::Ref<NSString> stringFromDate(const NSDate* date, std::string_view pattern) {
    if (!date) return nullptr;
    try {
        return NSString::make(text::DateFormatter(pattern).format(date->timeIntervalSince1970()));
    } catch (const std::invalid_argument&) {
        return nullptr;  // a pattern the formatter cannot read formats nothing
    }
}

namespace {
// Class methods only: nothing in the module sends them, they are there for whoever asks by name.
[[maybe_unused]] const objc::Class registered =
    objc::ClassBuilder<objc::Object>("WCPLFuncService", objc::rootClass())
        .classMethod("screenWidth", imp::screenWidth)
        .classMethod("screenHeight", imp::screenHeight)
        .classMethod("stringFromDate:withFormat:", imp::stringFromDate)
        .get();
}  // namespace

}  // namespace zn::func_service
