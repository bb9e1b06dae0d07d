#pragma once
// Saved copies of the app's Documents and Library folders, kept in a folder of their own inside the
// sandbox, and the clearing of both folders. The archive folder itself (with the module's whole cache
// folder around it) is never copied, emptied or restored: it would otherwise copy into itself on a save
// and lose the archive being read, and its safety copy, on a restore.
#include <string>
#include <vector>

#include "platform/files/error.h"

namespace zn::archives {

struct Sandbox {
    std::string documents;  // empty where the platform gave no folder
    std::string library;
    std::string keptOut;  // the folder left out of every copy and emptying: the module's cache folder
    std::string archiveFolder;
};

// The platform's folders, the archive folder created when missing.
Sandbox platformSandbox();

inline constexpr const char* kArchivePrefix = "存档";
inline constexpr const char* kSafetyPrefix = "restore-backup-";

// The archives' names ("存档2" before "存档10"); safety copies are not archives.
std::vector<std::string> listArchives(const std::string& archiveFolder);

// Saves into the first free "存档N", N counting on from the number of archives, and names it in `name`.
bool save(const Sandbox& sandbox, std::string* name, files::Error* error);
// Puts the archive's folders in place of the live ones, after a safety copy; rolls back on failure.
bool restore(const Sandbox& sandbox, const std::string& name, files::Error* error);
bool remove(const Sandbox& sandbox, const std::string& name, files::Error* error);
// Empties the live folders; the archives stay.
bool clear(const Sandbox& sandbox, files::Error* error);

}  // namespace zn::archives
