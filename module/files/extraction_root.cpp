#include "module/files/extraction_root.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

OwnedFd openOrMakeFolder(int parent, const std::string& name) {
    OwnedFd folder(openat(parent, name.c_str(), kFolderFlags));
    if (folder || errno != ENOENT) return folder;
    if (mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) return OwnedFd();
    return OwnedFd(openat(parent, name.c_str(), kFolderFlags));
}

std::string keyOf(const std::vector<std::string>& components, std::size_t count) {
    std::string key;
    for (std::size_t i = 0; i < count; ++i) key.append(components[i]).push_back('\0');
    return key;
}

}  // namespace

ExtractionRoot::ExtractionRoot(const std::string& path, dev_t protectedDevice, ino_t protectedInode)
    : root_(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      protectedDevice_(protectedDevice),
      protectedInode_(protectedInode) {}

int ExtractionRoot::openFolder(const std::vector<std::string>& components, std::size_t count) {
    if (!root_) return -1;
    if (count == 0) return root_.get();
    std::string key = keyOf(components, count);
    if (cached_ && key == cachedKey_) return cached_.get();

    OwnedFd current;
    for (std::size_t i = 0; i < count; ++i) {
        OwnedFd next = openOrMakeFolder(current ? current.get() : root_.get(), components[i]);
        if (!next) return -1;
        current = std::move(next);
    }
    cached_ = std::move(current);
    cachedKey_ = std::move(key);
    return cached_.get();
}

bool ExtractionRoot::makeFolder(const std::vector<std::string>& components) {
    return openFolder(components, components.size()) >= 0;
}

OwnedFd ExtractionRoot::createFile(const std::vector<std::string>& components) {
    if (components.empty()) return OwnedFd();
    int parent = openFolder(components, components.size() - 1);
    if (parent < 0) return OwnedFd();
    const char* name = components.back().c_str();
    // A new file needs no emptying; emptying one can cost the file system a flush when it is closed.
    OwnedFd file(openat(parent, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file || errno != EEXIST) return file;
    // Non-blocking, so that a pipe in the way fails instead of waiting for a reader.
    file = OwnedFd(openat(parent, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (!file || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        (info.st_dev == protectedDevice_ && info.st_ino == protectedInode_) ||
        ftruncate(file.get(), 0) != 0) {
        return OwnedFd();
    }
    return file;
}
