#pragma once
// Each test a fresh app with a home of its own, the font hooks installed as the loader installs them, and
// real font files to pick.
#include <fstream>
#include <iterator>
#include <string>

#include "module/core/config/config_keys.h"
#include "module/fonts/custom_font.h"
#include "module/fonts/font_installers.h"
#include "platform/defaults/user_defaults.h"
#include "platform/files/sandbox_home.h"
#include "tests/platform/files/scratch_folder.h"

namespace zn::testing {

inline constexpr const char* kTrueTypeFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBundle = "com.zephyrnook.tests";
inline constexpr const char* kCffFile = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";

class FontTest : public files::testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        ASSERT_TRUE(files::setHome(at("home")));
        ASSERT_TRUE(NSUserDefaults::setStandardLocation(at("home/Library/Preferences"), kBundle));
        static const bool installed = [] {
            installFontSubstitutionHooks();
            return true;
        }();
        (void)installed;
    }

    static NSUserDefaults& defaults() { return *NSUserDefaults::standardUserDefaults(); }

    // The switch as the page stores it, and the cached value the hooks read.
    void setSwitch(bool on) {
        defaults().setBool(on, kZNConfigCustomFontEnabled->utf8());
        fonts::refreshEnabled();
    }

    // A copy of `source` picked as the page picks it.
    std::string pick(const char* source, const std::string& fileName, const std::string& storedName) {
        write(fileName, read(source));
        defaults().setObject(NSString::make(at(fileName)), kZNConfigCustomFontPath->utf8());
        defaults().setObject(NSString::make(storedName), kZNConfigCustomFontName->utf8());
        return at(fileName);
    }

    std::string read(const char* path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    using ScratchFolder::read;
};

}  // namespace zn::testing
