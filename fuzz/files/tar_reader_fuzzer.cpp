// Archive bytes in, extraction into a scratch folder: nothing may crash, and nothing may appear
// outside the destination.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "module/files/file_manager_core.h"
#include "platform/files/file_manager.h"

namespace {

const std::string& scratch() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zn-tar-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        return pattern;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string archive = scratch() + "/in.tar";
    const std::string destination = scratch() + "/out";
    std::ofstream(archive, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    ZNFileManagerCore::shared()->extractTarAtPath(archive, destination);

    for (const auto& entry : std::filesystem::directory_iterator(scratch())) {
        std::string name = entry.path().filename().string();
        if (name != "in.tar" && name != "out") {
            std::fprintf(stderr, "extraction escaped its destination: %s\n", entry.path().c_str());
            abort();
        }
    }
    files::removeItem(destination);
    return 0;
}
