#include "module/core/config/version_gate.h"

#include "module/core/config/version_compare.h"
#include "platform/foundation/nsstring.h"
#include "platform/services/bundle.h"

namespace zn {

bool versionReachesGate(const std::optional<std::string>& shortVersion) {
    return !shortVersion || compareNumerically(*shortVersion, kHostVersionGate) >= 0;
}

bool hostVersionReachesGate() {
    static const bool reached = versionReachesGate(
        stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey(kCFBundleShortVersionStringKey)));
    return reached;
}

}  // namespace zn
