// A font request with a font applied, through the module's hook, against the platform's own
// systemFontOfSize: taken before the hooks went in.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "bench/ratio_reporter.h"
#include "module/core/config/config_keys.h"
#include "module/fonts/custom_font.h"
#include "module/fonts/font_installers.h"
#include "platform/defaults/user_defaults.h"
#include "platform/files/sandbox_home.h"
#include "platform/uikit/font.h"

namespace {

using SystemFont = objc::Ref<UIFont> (*)(objc::Object*, objc::SEL, double);

// Captures the platform's implementation of systemFontOfSize: before the module's hooks go in,
// then applies a custom font and checks it took effect, aborting otherwise.
struct Setup {
    SystemFont unhooked;
    objc::SEL selector = objc::sel("systemFontOfSize:");

    Setup() {
        std::string home = (std::filesystem::temp_directory_path() / "zn-font-bench-XXXXXX").string();
        // A temporary home is set before anything else and removed once setup is done.
        if (!mkdtemp(home.data()) || !files::setHome(home)) std::abort();
        unhooked = reinterpret_cast<SystemFont>(
            objc::methodImplementation(objc::getClassMethod(UIFont::staticClass(), selector)));
        NSUserDefaults& defaults = *NSUserDefaults::standardUserDefaults();
        defaults.setBool(true, kZNConfigCustomFontEnabled->utf8());
        defaults.setObject(NSString::make("/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf"),
                           kZNConfigCustomFontPath->utf8());
        zn::installFontRegistration();
        zn::installFontSubstitutionHooks();
        zn::fonts::loadCustomFont();
        // The hooked path must already return the applied font at size 17, or the comparison would
        // time the wrong work.
        if (!zn::fonts::isLoaded() || UIFont::systemFont(17)->fontName() != "Cantarell-Regular") std::abort();
        std::filesystem::remove_all(home);
    }
};

Setup& setup() {
    static Setup once;
    return once;
}

void SystemFontHooked(benchmark::State& state) {
    setup();
    for (auto _ : state) benchmark::DoNotOptimize(UIFont::systemFont(17));
}

void SystemFontUnhooked(benchmark::State& state) {
    Setup& s = setup();
    // Calls the captured implementation directly with class and selector, so neither dispatch nor
    // the hook is timed.
    for (auto _ : state) benchmark::DoNotOptimize(s.unhooked(UIFont::staticClass(), s.selector, 17));
}

BENCHMARK(SystemFontHooked);
BENCHMARK(SystemFontUnhooked);

// The hooked request may take at most twice the unhooked one.
const bool compared = bench::compare("SystemFontHooked", "SystemFontUnhooked", "<= 2.0");

}  // namespace
