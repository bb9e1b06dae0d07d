// Packing: folders are walked through their own descriptors, so each item is found once by name and
// its data is read from exactly the item whose size went into the header.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "module/files/file_manager_core.h"
#include "module/files/file_texts.h"
#include "module/files/tar_block.h"
#include "module/files/tar_entry_path.h"
#include "platform/device/device_clock.h"
#include "platform/files/path.h"
#include "platform/files/posix_io.h"

namespace {

// The folders being packed, from the outermost in: a link back to one of them would never end.
using Ancestors = std::vector<std::pair<dev_t, ino_t>>;

struct Item {
    std::string path;
    std::string basePath;
};

// The name this item gets, when the header can hold it.
std::optional<std::string> headerName(TarOutput& out, const Item& item) {
    std::string name = tar::entryName(item.path, item.basePath);
    if (name.size() <= tar::kMaxNameBytes) return name;
    out.fail(item.path, ENAMETOOLONG);
    return std::nullopt;
}

bool writeHeader(TarOutput& out, const std::string& name, std::uint64_t size, std::int64_t time, char type) {
    tar::Block header = tar::makeHeader(name, size, time, type);
    return out.write(header);
}

bool addFileData(TarOutput& out, int fd, const struct stat& info, const Item& item) {
    std::optional<std::string> name = headerName(out, item);
    if (!name) return false;
    auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > tar::kMaxEntrySize) return out.fail(item.path, EFBIG);  // more than the size field holds
    if (!writeHeader(out, *name, size, info.st_mtim.tv_sec, tar::kTypeFile)) return false;
    errno = 0;
    if (!out.writeFrom(fd, size)) {
        // A failed write has said why already; otherwise the file could not be read or grew shorter.
        return out.failure().posixCode == 0 ? out.fail(item.path, errno != 0 ? errno : EIO) : false;
    }
    std::size_t tail = size % tar::kBlockSize;
    return tail == 0 || out.writeZeros(tar::kBlockSize - tail);
}

bool addEntry(TarOutput& out, int parentFd, const std::string& name, const Item& item, Ancestors& ancestors);

bool addFolder(TarOutput& out, int fd, const struct stat& info, const Item& item, Ancestors& ancestors) {
    // A link back to a folder being packed would never end.
    if (std::ranges::find(ancestors, std::pair(info.st_dev, info.st_ino)) != ancestors.end())
        return out.fail(item.path, ELOOP);
    std::optional<std::vector<std::string>> children = files::readDirectory(fd);
    if (!children) return out.fail(item.path, errno);
    std::optional<std::string> name = headerName(out, item);
    // A folder's time is when it is written, by the device's clock (truncated toward zero by the cast).
    const auto now = static_cast<std::int64_t>(device::now());
    if (!name || !writeHeader(out, *name, 0, now, tar::kTypeFolder)) return false;

    ancestors.emplace_back(info.st_dev, info.st_ino);
    bool added = std::ranges::all_of(*children, [&](const std::string& child) {
        return addEntry(out, fd, child, {files::appendingPathComponent(item.path, child), item.basePath},
                        ancestors);
    });
    ancestors.pop_back();
    return added;
}

// Links are followed; a dangling link, an item gone meanwhile, the archive itself and items that are
// neither files nor folders (sockets, pipes, devices) are left out.
bool addEntry(TarOutput& out, int parentFd, const std::string& name, const Item& item, Ancestors& ancestors) {
    struct stat info;
    if (fstatat(parentFd, name.c_str(), &info, 0) != 0) {
        return errno == ENOENT || errno == ELOOP || out.fail(item.path, errno);
    }
    if (out.isArchive(info.st_dev, info.st_ino)) return true;
    if (S_ISDIR(info.st_mode)) {
        OwnedFd folder(openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder || fstat(folder.get(), &info) != 0) return out.fail(item.path, errno);
        return addFolder(out, folder.get(), info, item, ancestors);
    }
    if (!S_ISREG(info.st_mode)) return true;
    // Non-blocking, so that a file swapped for a pipe meanwhile cannot stall the packing.
    OwnedFd file(openat(parentFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file || fstat(file.get(), &info) != 0) return out.fail(item.path, errno);
    if (!S_ISREG(info.st_mode) || out.isArchive(info.st_dev, info.st_ino)) return true;
    return addFileData(out, file.get(), info, item);
}

// The archive's own file: never through a link at its place, and never a pipe or device that could block or
// swallow the archive; only a regular file will do. An existing one is written over in place and trimmed when
// the output finishes: emptying a big archive first costs as much as copying its data again (the file system
// frees every block, then allocates them anew).
OwnedFd openArchiveForWriting(const std::string& archivePath) {
    OwnedFd archive(
        open(archivePath.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    struct stat info;
    if (!archive || fstat(archive.get(), &info) != 0) return OwnedFd();
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return OwnedFd();
    }
    return archive;
}

bool packingFailed(files::Error* error, const TarOutput& out, const std::string& archivePath) {
    const TarOutput::Failure& failure = out.failure();
    return files::fail(error, files::kErrorWriteUnknown, zn::fileTexts::kPackingFailed,
                       failure.path.empty() ? archivePath : failure.path, failure.posixCode);
}

}  // namespace

bool ZNFileManagerCore::createTarAtPath(const std::string& archivePath, const std::vector<std::string>& paths,
                                        files::Error* error) const {
    OwnedFd archive = openArchiveForWriting(archivePath);
    if (!archive) {
        return files::fail(error, files::kErrorWriteUnknown, zn::fileTexts::kCannotCreateArchive, archivePath,
                           errno);
    }
    TarOutput out(std::move(archive));
    Ancestors ancestors;
    for (const std::string& path : paths) {
        std::string item = tar::normalizedPath(path);
        if (item.empty()) continue;
        if (!addEntry(out, AT_FDCWD, item, {item, files::deletingLastPathComponent(item)}, ancestors)) {
            out.finishAndTrim();
            return packingFailed(error, out, archivePath);
        }
    }
    writeEndBlock(out);
    return out.finishAndTrim() || packingFailed(error, out, archivePath);
}

bool ZNFileManagerCore::addFileToTar(TarOutput& out, const std::string& filePath,
                                     const std::string& basePath) const {
    OwnedFd file(open(filePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (!file || fstat(file.get(), &info) != 0) return out.fail(filePath, errno);
    if (!S_ISREG(info.st_mode))
        return out.fail(filePath, EINVAL);  // a socket, pipe or device has no data to pack
    return addFileData(out, file.get(), info, {filePath, basePath});
}

bool ZNFileManagerCore::addDirectoryToTar(TarOutput& out, const std::string& path,
                                          const std::string& basePath) const {
    OwnedFd folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat info;
    if (!folder || fstat(folder.get(), &info) != 0) return out.fail(path, errno);
    Ancestors ancestors;
    return addFolder(out, folder.get(), info, {path, basePath}, ancestors);
}

void ZNFileManagerCore::writeEndBlock(TarOutput& out) const {
    out.writeZeros(2 * tar::kBlockSize);
}
