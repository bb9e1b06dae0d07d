// Packing: folders are walked through their own descriptors, so each item is found once by name and
// its data is read from exactly the item whose size went into the header.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include "module/files/file_manager_core.h"
#include "module/files/file_texts.h"
#include "module/files/tar_block.h"
#include "module/files/tar_entry_path.h"
#include "platform/files/path.h"
#include "platform/files/posix_error.h"
#include "platform/files/posix_io.h"

namespace {

// The folders being packed, from the outermost in: a link back to one of them would never end.
using Ancestors = std::vector<std::pair<dev_t, ino_t>>;

struct Item {
    std::string path;
    std::string basePath;
};

bool failWithErrno(TarOutput& out, const std::string& action, const std::string& path) {
    return out.fail(action + " " + files::quotedPath(path) + "：" + std::strerror(errno));
}

// The name this item gets, when the header can hold it.
std::optional<std::string> headerName(TarOutput& out, const Item& item) {
    std::string name = tar::entryName(item.path, item.basePath);
    if (name.size() <= tar::kMaxNameBytes) return name;
    out.fail(files::quotedPath(item.path) + " 的名称 " + files::quotedPath(name) + " 超过 " +
             std::to_string(tar::kMaxNameBytes) + " 字节，tar 头无法记录");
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
    if (size > tar::kMaxEntrySize) {
        return out.fail(files::quotedPath(item.path) + " 有 " + std::to_string(size) +
                        " 字节，tar 头只能记录小于 8 GiB 的文件");
    }
    if (!writeHeader(out, *name, size, info.st_mtim.tv_sec, tar::kTypeFile)) return false;
    if (!out.writeFrom(fd, size)) {
        // A failed write has said why already; otherwise the file could not be read or grew shorter.
        return out.failure().empty() ? out.fail("无法完整读取 " + files::quotedPath(item.path)) : false;
    }
    std::size_t tail = size % tar::kBlockSize;
    return tail == 0 || out.writeZeros(tar::kBlockSize - tail);
}

bool addEntry(TarOutput& out, int parentFd, const std::string& name, const Item& item, Ancestors& ancestors);

bool addFolder(TarOutput& out, int fd, const struct stat& info, const Item& item, Ancestors& ancestors) {
    if (std::ranges::find(ancestors, std::pair(info.st_dev, info.st_ino)) != ancestors.end())
        return out.fail(files::quotedPath(item.path) + " 指回了正在压缩的上层文件夹");
    std::optional<std::vector<std::string>> children = files::readDirectory(fd);
    if (!children) return failWithErrno(out, "无法读取文件夹", item.path);
    std::optional<std::string> name = headerName(out, item);
    if (!name || !writeHeader(out, *name, 0, std::time(nullptr), tar::kTypeFolder)) return false;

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
        return errno == ENOENT || errno == ELOOP || failWithErrno(out, "无法读取属性", item.path);
    }
    if (out.isArchive(info.st_dev, info.st_ino)) return true;
    if (S_ISDIR(info.st_mode)) {
        OwnedFd folder(openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!folder || fstat(folder.get(), &info) != 0)
            return failWithErrno(out, "无法打开文件夹", item.path);
        return addFolder(out, folder.get(), info, item, ancestors);
    }
    if (!S_ISREG(info.st_mode)) return true;
    // Non-blocking, so that a file swapped for a pipe meanwhile cannot stall the packing.
    OwnedFd file(openat(parentFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file || fstat(file.get(), &info) != 0) return failWithErrno(out, "无法打开文件", item.path);
    if (!S_ISREG(info.st_mode) || out.isArchive(info.st_dev, info.st_ino)) return true;
    return addFileData(out, file.get(), info, item);
}

}  // namespace

bool ZNFileManagerCore::createTarAtPath(const std::string& archivePath, const std::vector<std::string>& paths,
                                        files::Error* error) const {
    OwnedFd archive(open(archivePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!archive) return files::fail(error, files::kErrorWriteUnknown, zn::fileTexts::kCannotCreateArchive);
    TarOutput out(std::move(archive));
    Ancestors ancestors;
    for (const std::string& path : paths) {
        std::string item = tar::normalizedPath(path);
        if (item.empty()) continue;
        if (!addEntry(out, AT_FDCWD, item, {item, files::deletingLastPathComponent(item)}, ancestors)) {
            out.finish();
            return files::fail(error, files::kErrorWriteUnknown,
                               std::string(zn::fileTexts::kPackingFailed) + "：" + out.failure());
        }
    }
    writeEndBlock(out);
    if (!out.finish()) {
        return files::fail(error, files::kErrorWriteUnknown,
                           std::string(zn::fileTexts::kPackingFailed) + "：" + out.failure());
    }
    return true;
}

bool ZNFileManagerCore::addFileToTar(TarOutput& out, const std::string& filePath,
                                     const std::string& basePath) const {
    OwnedFd file(open(filePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (!file || fstat(file.get(), &info) != 0) return failWithErrno(out, "无法打开文件", filePath);
    if (!S_ISREG(info.st_mode)) return out.fail(files::quotedPath(filePath) + " 不是普通文件");
    return addFileData(out, file.get(), info, {filePath, basePath});
}

bool ZNFileManagerCore::addDirectoryToTar(TarOutput& out, const std::string& path,
                                          const std::string& basePath) const {
    OwnedFd folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat info;
    if (!folder || fstat(folder.get(), &info) != 0) return failWithErrno(out, "无法打开文件夹", path);
    Ancestors ancestors;
    return addFolder(out, folder.get(), info, {path, basePath}, ancestors);
}

void ZNFileManagerCore::writeEndBlock(TarOutput& out) const {
    out.writeZeros(2 * tar::kBlockSize);
}
