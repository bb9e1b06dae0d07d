#include "module/files/data_archives.h"

#include <sys/stat.h>

#include <algorithm>

#include "module/files/file_manager_core.h"
#include "module/files/file_texts.h"
#include "module/files/kept_out_tree.h"
#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/files/sandbox_home.h"
#include "platform/foundation/nsdata.h"
#include "platform/text/compare.h"
#include "platform/text/date_formatter.h"

namespace zn::archives {
namespace {

struct LiveFolder {
    const char* name;  // the folder's name inside an archive
    std::string path;
    std::string keptOut;  // relative to `path`
};

std::vector<LiveFolder> liveFolders(const Sandbox& sandbox) {
    return {{"Documents", sandbox.documents, relativeBeneath(sandbox.keptOut, sandbox.documents)},
            {"Library", sandbox.library, relativeBeneath(sandbox.keptOut, sandbox.library)}};
}

bool checkLiveFolders(const Sandbox& sandbox, files::Error* error) {
    for (const LiveFolder& live : liveFolders(sandbox))
        if (live.path.empty())
            return files::fail(error, files::kErrorReadNoSuchFile, zn::fileTexts::kNoLiveFolder);
    return true;
}

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// `copy` becomes a copy of the live folder, less what is kept out.
bool copyLiveFolder(const LiveFolder& live, const std::string& copy, files::Error* error) {
    if (!ZNFileManagerCore::shared()->removeContentsAtPath(copy, error)) return false;
    files::removeItem(copy);
    return files::createDirectory(copy, false, error) &&
           copyContentsExcept(live.path, copy, live.keptOut, error);
}

// The live folder's contents become those of `source`, what is kept out staying as it is.
bool replaceLiveContents(const LiveFolder& live, const std::string& source, files::Error* error) {
    files::createDirectory(live.path, true);
    return removeContentsExcept(live.path, live.keptOut, error) &&
           copyContentsExcept(source, live.path, live.keptOut, error);
}

// An archive is one name beginning "存档" in the archive folder: nothing that leads elsewhere.
std::optional<std::string> archivePath(const Sandbox& sandbox, const std::string& name, files::Error* error) {
    if (!name.starts_with(kArchivePrefix) || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        files::fail(error, files::kErrorWriteUnknown, zn::fileTexts::kInvalidArchiveName);
        return std::nullopt;
    }
    std::string path = files::appendingPathComponent(sandbox.archiveFolder, name);
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        files::fail(error, files::kErrorReadNoSuchFile, zn::fileTexts::kNoSuchArchive);
        return std::nullopt;
    }
    return path;
}

// A folder of its own for each restore, however many come in one second.
std::optional<std::string> makeSafetyFolder(const Sandbox& sandbox, files::Error* error) {
    const std::string stamp =
        kSafetyPrefix + text::DateFormatter("yyyyMMdd-HHmmss").format(NSDate::now()->timeIntervalSince1970());
    std::string path = files::appendingPathComponent(sandbox.archiveFolder, stamp);
    for (int n = 2; !files::createDirectory(path, false); ++n) {
        if (!exists(path)) {
            files::createDirectory(path, false, error);
            return std::nullopt;
        }
        path = files::appendingPathComponent(sandbox.archiveFolder, stamp + "-" + std::to_string(n));
    }
    return path;
}

}  // namespace

Sandbox platformSandbox() {
    const std::string cacheFolder = files::appendingPathComponent(files::cachesDirectory(), "MiniCrate");
    Sandbox sandbox{files::documentsDirectory(), files::libraryDirectory(), cacheFolder,
                    files::appendingPathComponent(cacheFolder, "archives")};
    files::createDirectory(sandbox.archiveFolder, true);
    return sandbox;
}

std::vector<std::string> listArchives(const std::string& archiveFolder) {
    std::vector<std::string> names =
        files::contentsOfDirectory(archiveFolder).value_or(std::vector<std::string>{});
    std::erase_if(names, [](const std::string& name) { return !name.starts_with(kArchivePrefix); });
    std::ranges::sort(names, [](const std::string& a, const std::string& b) {
        return text::compareLocalizedStandard(a, b) < 0;
    });
    return names;
}

bool save(const Sandbox& sandbox, std::string* name, files::Error* error) {
    if (!checkLiveFolders(sandbox, error)) return false;
    files::createDirectory(sandbox.archiveFolder, true);
    // The next number after the count, or the first free one after it: an existing archive is never
    // written into. Making the folder claims the name.
    std::string chosen, path;
    for (std::size_t n = listArchives(sandbox.archiveFolder).size() + 1;; ++n) {
        chosen = kArchivePrefix + std::to_string(n);
        path = files::appendingPathComponent(sandbox.archiveFolder, chosen);
        if (files::createDirectory(path, false)) break;
        if (!exists(path)) return files::createDirectory(path, false, error);
    }
    for (const LiveFolder& live : liveFolders(sandbox))
        if (!copyLiveFolder(live, files::appendingPathComponent(path, live.name), error)) return false;
    if (name) *name = chosen;
    return true;
}

bool restore(const Sandbox& sandbox, const std::string& name, files::Error* error) {
    if (!checkLiveFolders(sandbox, error)) return false;
    std::optional<std::string> archive = archivePath(sandbox, name, error);
    if (!archive) return false;
    std::optional<std::string> safety = makeSafetyFolder(sandbox, error);
    if (!safety) return false;
    const std::vector<LiveFolder> live = liveFolders(sandbox);
    for (const LiveFolder& folder : live)
        if (!copyLiveFolder(folder, files::appendingPathComponent(*safety, folder.name), error)) return false;
    for (const LiveFolder& folder : live) {
        if (replaceLiveContents(folder, files::appendingPathComponent(*archive, folder.name), error))
            continue;
        for (const LiveFolder& back : live)
            replaceLiveContents(back, files::appendingPathComponent(*safety, back.name), nullptr);
        return false;
    }
    return true;
}

bool remove(const Sandbox& sandbox, const std::string& name, files::Error* error) {
    std::optional<std::string> archive = archivePath(sandbox, name, error);
    return archive && ZNFileManagerCore::shared()->removeArchiveAtPath(*archive, error);
}

bool clear(const Sandbox& sandbox, files::Error* error) {
    if (!checkLiveFolders(sandbox, error)) return false;
    for (const LiveFolder& live : liveFolders(sandbox))
        if (!removeContentsExcept(live.path, live.keptOut, error)) return false;
    return true;
}

}  // namespace zn::archives
