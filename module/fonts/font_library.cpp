/*
 * Keeps the user's imported font files in one folder under the container's Library/Preferences and
 * reads them back for the settings page. Every path starts from libraryFolder, which builds the
 * folder path and creates it on each call, so the folder exists before any listing or copy.
 * listLibrary keeps only names ending in ttf or otf. It reads each file whole to take its face
 * name and orders the entries by modification time.
 */
#include "module/fonts/font_library.h"

#include <algorithm>

#include "module/core/host/sandbox_paths.h"
#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/foundation/nsdata.h"
#include "platform/text/case_mapping.h"
#include "platform/uikit/font_file.h"

namespace zn::fonts {
namespace {

bool isFontFileName(const std::string& name) {
    // Lowering the extension lets "A.TTF" pass as well as "a.ttf".
    const std::string extension = text::toLower(files::pathExtension(name));
    return extension == "ttf" || extension == "otf";
}

// An unreadable file and bytes that parse as no face both give an empty name, so callers cannot
// tell the two apart.
std::string postScriptNameOf(const std::string& path) {
    std::optional<std::string> bytes = files::contentsAtPath(path);
    if (!bytes) return {};
    std::optional<uikit::FontFace> face =
        uikit::readFontFace({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
    return face ? face->name : std::string();
}

}  // namespace

std::string libraryFolder() {
    objc::Ref<NSString> container = CSWeChatContainerPath();
    // With no container path the components are appended to an empty string.
    std::string folder = container ? container->utf8() : std::string();
    for (const char* component : {"Library", "Preferences", "Zephyrnook", "字体素材"})
        folder = files::appendingPathComponent(folder, component);
    // This runs on every call, so listing and importing never meet a missing folder.
    files::createDirectory(folder, true);
    return folder;
}

std::vector<LibraryEntry> listLibrary() {
    const std::string folder = libraryFolder();
    std::vector<LibraryEntry> entries;
    for (const std::string& name : files::contentsOfDirectory(folder).value_or(std::vector<std::string>{})) {
        if (!isFontFileName(name)) continue;
        LibraryEntry entry;
        entry.filename = name;
        entry.path = files::appendingPathComponent(folder, name);
        entry.displayName = files::deletingPathExtension(name);
        if (entry.displayName.empty()) entry.displayName = "未知文件";
        entry.psName = postScriptNameOf(entry.path);
        std::optional<files::ItemAttributes> attributes = files::attributesOfItem(entry.path);
        // A file whose attributes cannot be read takes the current time, which sorts it ahead of
        // every dated file.
        entry.date =
            attributes
                ? std::chrono::duration<double>(attributes->modificationDate.time_since_epoch()).count()
                : NSDate::now()->timeIntervalSince1970();
        entries.push_back(std::move(entry));
    }
    // A stable sort keeps the directory order among files with equal dates.
    std::ranges::stable_sort(entries,
                             [](const LibraryEntry& a, const LibraryEntry& b) { return a.date > b.date; });
    return entries;
}

// The source is read whole before the folder is touched, and a failed read returns false with
// error set by contentsAtPath. The copy takes the source's last path component as its name, so
// importing two sources of one name keeps only the later one.
bool importFont(const std::string& source, files::Error* error) {
    std::optional<std::string> bytes = files::contentsAtPath(source, error);
    // The platform writes a neighbour and renames it over the old file: a failed copy leaves it as it was.
    return bytes &&
           files::createFile(files::appendingPathComponent(libraryFolder(), files::lastPathComponent(source)),
                             *bytes, error);
}

}  // namespace zn::fonts
