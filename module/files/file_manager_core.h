#pragma once
// The sandbox file tools' one shared object: packing and unpacking tar archives, and the file operations
// the file browser and the data archives are built on. It keeps no state and takes no lock; every
// operation runs on the calling thread and reports failure with a false result and, when the caller
// passes a slot, an error record. The runtime class answers the same operations by their selectors.
#include <string>
#include <vector>

#include "module/files/file_entry.h"
#include "module/files/tar_output.h"
#include "platform/files/error.h"
#include "platform/objc/runtime.h"

class ZNFileManagerCore : public objc::Object {
public:
    static objc::Class staticClass();
    // Created once, on first use from any thread.
    static ZNFileManagerCore* shared();

    // ---- tar archives

    // Packs each existing path (folders with everything beneath them) under its name relative to its
    // parent folder. The archive never packs itself.
    bool createTarAtPath(const std::string& archivePath, const std::vector<std::string>& paths,
                         files::Error* error = nullptr) const;
    // Unpacks into `destination`; an entry whose name or whose way in leads outside it (a "..", an
    // absolute name, a link among its folders or at its own place) stops the extraction and fails it.
    bool extractTarAtPath(const std::string& archivePath, const std::string& destination,
                          files::Error* error = nullptr) const;
    // On failure `out.failure()` names the item and the system's error.
    bool addFileToTar(TarOutput& out, const std::string& filePath, const std::string& basePath) const;
    bool addDirectoryToTar(TarOutput& out, const std::string& path, const std::string& basePath) const;
    void writeEndBlock(TarOutput& out) const;

    // ---- file operations

    std::string sandboxRootPath() const;
    // Folders first, then by name without regard to case; empty when the folder cannot be read.
    std::vector<objc::Ref<ZNFileEntry>> contentsAtPath(const std::string& path,
                                                       files::Error* error = nullptr) const;
    bool createFolderNamed(const std::string& name, const std::string& parent,
                           files::Error* error = nullptr) const;
    bool deleteItemAtPath(const std::string& path, files::Error* error = nullptr) const;
    // `name` is a name, never a path: "", ".", "..", or a name with "/" or a NUL is refused.
    bool renameItemAtPath(const std::string& path, const std::string& name,
                          files::Error* error = nullptr) const;
    // "report.pdf", then "report(1).pdf", "report(2).pdf" …: the first at which nothing exists.
    std::string uniquePathForName(const std::string& name, const std::string& directory) const;
    bool copyItemAtPath(const std::string& path, const std::string& directory,
                        files::Error* error = nullptr) const;
    bool moveItemAtPath(const std::string& path, const std::string& directory,
                        files::Error* error = nullptr) const;
    // The folder stays; a link is removed as a link, never followed.
    bool removeContentsAtPath(const std::string& path, files::Error* error = nullptr) const;
    bool copyDirectory(const std::string& source, const std::string& target,
                       files::Error* error = nullptr) const;
    bool copyContentsFromDirectory(const std::string& source, const std::string& target,
                                   files::Error* error = nullptr) const;
    // Everything at and beneath `path` made writable; links are not followed. Failures are ignored.
    void preparePathPermissionsForDeletion(const std::string& path) const;
    // Removal that loosens permissions first and falls back to the system's removal commands.
    bool removeArchiveAtPath(const std::string& path, files::Error* error = nullptr) const;

    // ---- data archives (saved copies of Documents and Library)

    std::string archiveBasePath() const;  // created when missing
    std::vector<std::string> validArchives() const;
    // `name` receives the new archive's name.
    bool saveArchiveWithName(std::string* name, files::Error* error = nullptr) const;
    bool restoreArchiveNamed(const std::string& name, files::Error* error = nullptr) const;
    bool deleteArchiveNamed(const std::string& name, files::Error* error = nullptr) const;
    // Empties Documents and Library; the archives stay.
    bool clearSandboxData(files::Error* error = nullptr) const;

private:
    ZNFileManagerCore() = default;
};
