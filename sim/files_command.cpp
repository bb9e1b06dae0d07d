#include "sim/files_command.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "module/files/file_manager_core.h"

namespace {

constexpr const char* kUsage =
    "usage: files pack ARCHIVE PATH...\n"
    "       files unpack ARCHIVE DEST\n"
    "       files list FOLDER\n";

// The tools take absolute paths; the command line may give relative ones.
std::string absolute(const char* path) {
    return std::filesystem::absolute(path).string();
}

int failed(const files::Error& error) {
    std::fprintf(stderr, "%s\n", error.description.c_str());
    return 1;
}

std::string shownDate(const std::optional<ZNFileEntry::Date>& date) {
    if (!date) return "-";
    std::time_t seconds = std::chrono::system_clock::to_time_t(*date);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

int list(const std::string& folder) {
    files::Error error;
    std::vector<objc::Ref<ZNFileEntry>> entries = ZNFileManagerCore::shared()->contentsAtPath(folder, &error);
    if (error.code != 0) return failed(error);
    for (const ZNFileEntry* entry : entries) {
        std::printf("%s %12llu  %s  %s\n", entry->directory() ? "d" : "-",
                    static_cast<unsigned long long>(entry->fileSize()),
                    shownDate(entry->modifiedDate()).c_str(), entry->name().c_str());
    }
    return 0;
}

}  // namespace

int runFilesCommand(int argc, char** argv) {
    std::string_view action = argc > 0 ? argv[0] : "";
    files::Error error;
    ZNFileManagerCore* core = ZNFileManagerCore::shared();
    if (action == "pack" && argc >= 3) {
        std::vector<std::string> paths;
        for (int i = 2; i < argc; ++i) paths.push_back(absolute(argv[i]));
        return core->createTarAtPath(absolute(argv[1]), paths, &error) ? 0 : failed(error);
    }
    if (action == "unpack" && argc == 3)
        return core->extractTarAtPath(absolute(argv[1]), absolute(argv[2]), &error) ? 0 : failed(error);
    if (action == "list" && argc == 2) return list(absolute(argv[1]));
    std::fputs(kUsage, stderr);
    return 2;
}
