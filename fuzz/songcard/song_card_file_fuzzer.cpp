// A song-card file in: the interception's read of the active profile and the editor's load of all three.
// Nothing may crash, and the editor always has three profiles.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "module/songcard/song_card_file.h"
#include "module/songcard/song_card_profiles.h"
#include "platform/files/file_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = zn::songcard::settingsPlistPath();
    files::createFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    zn::songcard::activeSongCard();
    if (zn::songcard::loadProfiles(path)->count() != 3) std::abort();
    return 0;
}
