// The data archives as operations of the shared object, on the platform's folders.
#include "module/files/data_archives.h"
#include "module/files/file_manager_core.h"

std::string ZNFileManagerCore::archiveBasePath() const {
    return zn::archives::platformSandbox().archiveFolder;
}

std::vector<std::string> ZNFileManagerCore::validArchives() const {
    return zn::archives::listArchives(archiveBasePath());
}

bool ZNFileManagerCore::saveArchiveWithName(std::string* name, files::Error* error) const {
    return zn::archives::save(zn::archives::platformSandbox(), name, error);
}

bool ZNFileManagerCore::restoreArchiveNamed(const std::string& name, files::Error* error) const {
    return zn::archives::restore(zn::archives::platformSandbox(), name, error);
}

bool ZNFileManagerCore::deleteArchiveNamed(const std::string& name, files::Error* error) const {
    return zn::archives::remove(zn::archives::platformSandbox(), name, error);
}

bool ZNFileManagerCore::clearSandboxData(files::Error* error) const {
    return zn::archives::clear(zn::archives::platformSandbox(), error);
}
