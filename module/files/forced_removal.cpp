#include "module/files/forced_removal.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "module/files/file_manager_core.h"
#include "module/files/file_texts.h"
#include "module/files/owned_fd.h"
#include "platform/files/file_manager.h"
#include "platform/files/posix_io.h"

extern char** environ;

namespace {

bool somethingAt(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Whether the command could be started; its exit status says nothing the target's absence does not.
bool runToEnd(std::string_view command, const std::string& target) {
    std::string program(command);
    std::string flags = "-rf";
    std::string operand = target;
    char* arguments[] = {program.data(), flags.data(), operand.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

void loosen(int parentFd, const char* name, files::ListedKind kind) {
    // A link has no permissions of its own; changing it as a link leaves its target alone.
    fchmodat(parentFd, name, 0777, AT_SYMLINK_NOFOLLOW);
    if (kind == files::ListedKind::other) return;  // no folder, as its parent's listing tells
    OwnedFd folder(openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder) return;
    if (std::optional<std::vector<files::ListedEntry>> children = files::readDirectoryEntries(folder.get())) {
        for (const files::ListedEntry& child : *children)
            loosen(folder.get(), child.name.c_str(), child.kind);
    }
}

}  // namespace

namespace zn {

bool removeWithFallbacks(const std::string& path, files::Error* error, Removal removal,
                         std::span<const std::string_view> commands) {
    files::Error removalError;
    if (removal(path, &removalError)) return true;
    for (std::string_view command : commands) {
        if (command.empty() || !files::fileExists(std::string(command))) continue;
        if (runToEnd(command, path) && !somethingAt(path)) {
            if (error) *error = files::Error{};
            return true;
        }
    }
    if (removalError.code == 0)
        return files::fail(error, files::kErrorWriteUnknown, fileTexts::kArchiveFolderNotRemoved);
    if (error) *error = removalError;
    return false;
}

}  // namespace zn

// The file-protection class has no counterpart on Linux: permissions are all there is to loosen.
void ZNFileManagerCore::preparePathPermissionsForDeletion(const std::string& path) const {
    loosen(AT_FDCWD, files::itemPath(path).c_str(), files::ListedKind::unknown);
}

bool ZNFileManagerCore::removeArchiveAtPath(const std::string& path, files::Error* error) const {
    preparePathPermissionsForDeletion(path);
    return zn::removeWithFallbacks(
        path, error,
        [](const std::string& item, files::Error* slot) { return files::removeItem(item, slot); },
        zn::kFallbackRemovalCommands);
}
