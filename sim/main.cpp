// zephyrnook-sim: a phone with the app open. It starts the device stand-in, loads the module the way the
// injection framework does (dlopen, so the module's load-time installers run), and drives a scenario.
// Until the module and the host stand-in exist, the scenario only shows the device side coming up.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/foundation/foundation.h"

namespace {

std::filesystem::path defaultModulePath(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    auto base = ec ? std::filesystem::path(argv0).parent_path() : exe.parent_path();
    return base.parent_path() / "lib" / "libzephyrnook.so";
}

void showDevice() {
    std::printf("device: runtime up;");
    for (const char* name : {"NSObject", "NSString", "NSNumber", "NSArray", "NSDictionary", "NSData", "NSDate"})
        std::printf(" %s%s", name, objc::getClass(name) ? "" : "(missing)");
    std::printf("\n");
    auto greeting = NSString::make("红包 😀");
    std::printf("device: \"%s\" is %zu UTF-16 units long\n", greeting->utf8().c_str(), greeting->length());
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path module = argc > 1 ? argv[1] : defaultModulePath(argv[0]);
    showDevice();
    if (!std::filesystem::exists(module)) {
        std::printf("module: %s is not built yet; nothing to inject\n", module.c_str());
        return 0;
    }
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        std::fprintf(stderr, "module: cannot load %s: %s\n", module.c_str(), dlerror());
        return 1;
    }
    std::printf("module: loaded %s\n", module.c_str());
    return 0;
}
