/*
 * Keeps the optional snapshot folder and a running picture count at file scope, draws the window
 * into an image, and writes PNG files. writePicture and writeScreenPicture do nothing until
 * setSnapshotFolder has set a folder. Numbering carries on across a restart by counting the PNG
 * files already there.
 */
#include "sim/snapshots.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/graphics/image_renderer.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/window.h"
#include "sim/transcript.h"

namespace sim {
namespace {

// A function-local static, so the folder exists on first use whatever order static objects are set
// up in.
std::optional<std::filesystem::path>& folder() {
    static std::optional<std::filesystem::path> f;
    return f;
}
int written = 0;

}  // namespace

void setSnapshotFolder(std::optional<std::filesystem::path> f, bool resumed) {
    if (f) std::filesystem::create_directories(*f);
    written = 0;
    // On resume the count starts at the number of .png files already in the folder, so three
    // pictures left before a restart make the next one 04.
    if (f && resumed)
        for (const auto& entry : std::filesystem::directory_iterator(*f))
            if (entry.path().extension() == ".png") ++written;
    folder() = std::move(f);
}

UIImage& drawScreen(UIWindow& window) {
    // Kept in a static, so the returned reference stays valid until the next drawScreen replaces
    // it.
    static objc::Ref<UIImage> last;
    window.layoutIfNeeded();
    last = graphics::snapshot(&window, UIScreen::mainScreen()->scale());
    return *last;
}

void writePNG(const UIImage& picture, const std::filesystem::path& file) {
    auto png = UIImagePNGRepresentation(&picture);
    std::ofstream out(file, std::ios::binary);
    if (!png || !out.write(reinterpret_cast<const char*>(png->bytes().data()),
                           static_cast<std::streamsize>(png->bytes().size())))
        throw std::runtime_error("cannot write " + file.string());
    say(Source::scenario, "picture " + file.string() + " (" + std::to_string(picture.pixels().width) + "×" +
                              std::to_string(picture.pixels().height) + ")");
}

void writePicture(const UIImage& picture, std::string_view what) {
    if (!folder()) return;
    char number[8];
    // The count goes up before use, so the first file is "01". Numbers are at least two digits, so
    // 7 becomes "07", and past 99 they simply grow.
    std::snprintf(number, sizeof number, "%02d", ++written);
    writePNG(picture, *folder() / (std::string(number) + "-" + std::string(what) + ".png"));
}

void writeScreenPicture(UIWindow& window, std::string_view what) {
    if (folder()) writePicture(drawScreen(window), what);
}

}  // namespace sim
