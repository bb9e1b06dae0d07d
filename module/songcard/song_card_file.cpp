#include "module/songcard/song_card_file.h"

#include <fstream>
#include <iterator>

#include "platform/defaults/user_defaults.h"
#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/files/sandbox_home.h"
#include "platform/formats/property_list.h"
#include "platform/foundation/nsstring.h"
#include "platform/text/trim.h"

namespace zn::songcard {
namespace {

// A profile file is a few hundred bytes; anything past this is not one.
constexpr std::size_t kLargestFile = 1 << 20;

std::string trimmedText(const NSDictionary& profile, std::string_view key) {
    auto text = stringValue(profile.objectForKey(key).get());
    return text ? std::string(text::trimWhitespaceAndNewlines(*text)) : std::string();
}

}  // namespace

std::string settingsPlistPath() {
    std::string documents = files::documentsDirectory();
    if (documents.empty()) documents = files::temporaryDirectory();
    const std::string folder = files::appendingPathComponent(documents, "ZaReraRoda");
    if (!files::directoryExists(folder)) files::createDirectory(folder, true);
    return files::appendingPathComponent(folder, "song_card.plist");
}

long profileIndexFor(long long stored) {
    return stored >= 0 && stored <= 2 ? static_cast<long>(stored) : 0;
}

std::string profileKey(long index) {
    return "mode" + std::to_string(index + 1);
}

objc::Ref<NSDictionary> readSongCardFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    std::string bytes;
    bytes.resize(kLargestFile + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > kLargestFile) return nullptr;
    auto read = formats::readPropertyList(bytes);
    return read ? objc::cast<NSDictionary>(read.value) : nullptr;
}

std::optional<SongCard> activeSongCard() {
    auto file = readSongCardFile(settingsPlistPath());
    if (!file) return std::nullopt;
    const long index =
        profileIndexFor(NSUserDefaults::standardUserDefaults()->integerForKey(kSelectedSegmentIndexKey));
    auto profile = objc::cast<NSDictionary>(file->objectForKey(profileKey(index)));
    if (!profile) return std::nullopt;
    return SongCard{trimmedText(*profile, kTitleKey), trimmedText(*profile, kSingerKey),
                    trimmedText(*profile, kCoverKey)};
}

}  // namespace zn::songcard
