// Unpacking: plain file and folder entries are written, everything else is stepped over.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "module/files/archive_input.h"
#include "module/files/extraction_root.h"
#include "module/files/file_manager_core.h"
#include "module/files/file_texts.h"
#include "module/files/tar_block.h"
#include "module/files/tar_entry_path.h"
#include "platform/files/file_manager.h"
#include "platform/files/path.h"

namespace {

std::uint64_t roundedUpToBlocks(std::uint64_t size) {
    return size > UINT64_MAX - (tar::kBlockSize - 1)
               ? UINT64_MAX
               : (size + tar::kBlockSize - 1) / tar::kBlockSize * tar::kBlockSize;
}

// The file's data; false when the entry may not be written or the archive runs short.
bool extractFile(ArchiveInput& input, ExtractionRoot& root, const std::vector<std::string>& components,
                 std::uint64_t size) {
    OwnedFd file = root.createFile(components);
    if (!file || !input.copyTo(file.get(), size) || !file.close()) return false;
    input.skip(roundedUpToBlocks(size) - size);
    return true;
}

// One entry; false when it fails the extraction.
bool extractEntry(ArchiveInput& input, ExtractionRoot& root, const std::string& destinationRoot,
                  const tar::Block& header, const std::string& name) {
    std::optional<std::string> target = tar::secureDestinationPath(name, destinationRoot);
    if (!target) return false;
    std::vector<std::string> components = tar::componentsBelow(destinationRoot, *target);
    std::uint64_t size = tar::parseSize(header);
    switch (header[tar::kTypeOffset]) {
        case tar::kTypeFolder:
            // A folder whose place is taken (by a file, or a link that is never followed) is skipped; the
            // files meant for it then fail on their own.
            root.makeFolder(components);
            return true;
        case '\0':
        case tar::kTypeFile:
            return extractFile(input, root, components, size);
        default:
            input.skip(roundedUpToBlocks(size));
            return true;
    }
}

// Only a regular file is read as an archive; the open never waits, so a pipe given as the archive cannot
// stall the unpacking.
OwnedFd openArchiveForReading(const std::string& archivePath) {
    OwnedFd archive(open(archivePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (!archive || fstat(archive.get(), &info) != 0) return OwnedFd();
    if (!S_ISREG(info.st_mode)) {
        errno = EINVAL;
        return OwnedFd();
    }
    return archive;
}

}  // namespace

bool ZNFileManagerCore::extractTarAtPath(const std::string& archivePath, const std::string& destination,
                                         files::Error* error) const {
    OwnedFd archive = openArchiveForReading(archivePath);
    if (!archive) {
        return files::fail(error, files::kErrorReadNoSuchFile, zn::fileTexts::kCannotOpenArchive, archivePath,
                           errno);
    }
    files::createDirectory(destination, true);

    struct stat archiveInfo {};
    fstat(archive.get(), &archiveInfo);
    ArchiveInput input(std::move(archive));
    // Unpacking over the archive itself would destroy what is still to be read.
    ExtractionRoot root(destination, archiveInfo.st_dev, archiveInfo.st_ino);
    const std::string destinationRoot = tar::normalizedPath(destination);
    tar::Block header;
    while (input.readBlock(header)) {
        std::string name = tar::parseString(header, tar::kNameOffset, tar::kNameWidth);
        if (name.empty()) break;
        if (!extractEntry(input, root, destinationRoot, header, name)) {
            return files::fail(error, files::kErrorReadCorruptFile, zn::fileTexts::kExtractionFailed,
                               files::appendingPathComponent(destinationRoot, name));
        }
    }
    return true;
}
