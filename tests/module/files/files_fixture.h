#pragma once
// Each test in a scratch folder of its own, with archives built entry by entry.
#include <string>
#include <string_view>
#include <vector>

#include "module/files/file_manager_core.h"
#include "module/files/tar_block.h"
#include "tests/platform/files/scratch_folder.h"

namespace zn::testing {

struct TarEntry {
    std::string name;
    char type = tar::kTypeFile;
    std::string data;
};

// The entries' headers and padded data, then the end blocks when asked for.
inline std::string archiveBytes(const std::vector<TarEntry>& entries, bool endBlocks = true) {
    std::string bytes;
    for (const TarEntry& entry : entries) {
        tar::Block header = tar::makeHeader(entry.name, entry.data.size(), 0, entry.type);
        bytes.append(header.begin(), header.end());
        bytes += entry.data;
        bytes.append((tar::kBlockSize - entry.data.size() % tar::kBlockSize) % tar::kBlockSize, '\0');
    }
    if (endBlocks) bytes.append(2 * tar::kBlockSize, '\0');
    return bytes;
}

class FilesTest : public files::testing::ScratchFolder {
protected:
    static ZNFileManagerCore& core() { return *ZNFileManagerCore::shared(); }

    // Unpacks `entries` into the folder "out" and reports how that went.
    bool unpack(const std::vector<TarEntry>& entries, files::Error* error = nullptr, bool endBlocks = true) {
        write("in.tar", archiveBytes(entries, endBlocks));
        return core().extractTarAtPath(at("in.tar"), at("out"), error);
    }
};

}  // namespace zn::testing
