#include "platform/graphics/registered_fonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/mman.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/uikit/registered_font_data.h"

namespace graphics {
namespace {

// fontconfig reads fonts from paths: each registered font's bytes live in a memory file of the process, which
// goes when the process does, as a registration does.
class MemoryFontFile {
public:
    explicit MemoryFontFile(const std::vector<std::uint8_t>& bytes)
        : fd_(memfd_create("zn-font", MFD_CLOEXEC)) {
        if (fd_ < 0) return;
        std::size_t written = 0;
        while (written < bytes.size()) {
            ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        if (written == bytes.size()) path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemoryFontFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    MemoryFontFile(const MemoryFontFile&) = delete;
    MemoryFontFile& operator=(const MemoryFontFile&) = delete;

    const std::string& path() const { return path_; }  // empty when the file could not be made

private:
    int fd_;
    std::string path_;
};

// The application fonts of fontconfig's current configuration, kept equal to the registered ones.
class ApplicationFonts {
public:
    static ApplicationFonts& shared() {
        static ApplicationFonts* const fonts = new ApplicationFonts;
        return *fonts;
    }

    void update() {
        std::lock_guard lock(mutex_);
        uikit::RegisteredFontData registered = uikit::registeredFontData();
        if (registered.generation == applied_) return;
        std::map<const void*, std::unique_ptr<MemoryFontFile>> kept;
        FcConfigAppFontClear(nullptr);
        for (const uikit::FontData& data : registered.files) {
            auto& file = kept[data.get()];
            if (auto found = files_.find(data.get()); found != files_.end())
                file = std::move(found->second);
            else
                file = std::make_unique<MemoryFontFile>(*data);
            if (!file->path().empty())
                FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file->path().c_str()));
        }
        files_ = std::move(kept);
        keep_ = std::move(registered.files);
        applied_ = registered.generation;
    }

private:
    std::mutex mutex_;
    std::uint64_t applied_ = 0;
    std::map<const void*, std::unique_ptr<MemoryFontFile>> files_;  // by the data they hold
    std::vector<uikit::FontData> keep_;                             // so no address above is reused
};

}  // namespace

// Each thread has a font map of its own, which caches the fonts it has seen until told of a change.
void useRegisteredFonts() {
    thread_local std::uint64_t seen = 0;
    const std::uint64_t generation = uikit::registeredFontDataGeneration();
    if (generation == seen) return;
    ApplicationFonts::shared().update();
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
    seen = generation;
}

}  // namespace graphics
