#include "sim/files_command.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/foundation.h"
#include "platform/foundation/nserror.h"

namespace {

constexpr const char* kUsage =
    "usage: files pack ARCHIVE PATH...\n"
    "       files unpack ARCHIVE DEST\n"
    "       files list FOLDER\n";

// The tools take absolute paths; the command line may give relative ones.
objc::Ref<NSString> absolute(const char* path) {
    return NSString::make(std::filesystem::absolute(path).string());
}

std::string textOf(const objc::Ref<NSString>& string) {
    return string ? string->utf8() : std::string();
}

// The text the user reads, then the detail behind it: the item and the system's error.
int failed(const objc::Ref<NSError>& error) {
    std::string line = textOf(error->localizedDescription());
    NSDictionary* info = error->userInfo();
    auto path = stringValue(info->objectForKey("NSFilePath"));
    auto* underlying = objc::cast<NSError>(info->objectForKey("NSUnderlyingError").get());
    if (path || underlying) {
        line += " (" + path.value_or("");
        if (underlying) line += (path ? ": " : "") + textOf(underlying->localizedDescription());
        line += ")";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return 1;
}

std::string shownDate(const objc::Ref<NSDate>& date) {
    if (!date) return "-";
    auto seconds = static_cast<std::time_t>(date->timeIntervalSince1970());
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

int list(objc::Object* core, const objc::Ref<NSString>& folder) {
    objc::Ref<NSError> error;
    auto entries = objc::send<objc::Ref<NSArray>>(core, "contentsAtPath:error:", folder.get(), &error);
    if (error) return failed(error);
    for (const objc::Ref<>& entry : entries->items()) {
        std::printf("%s %12llu  %s  %s\n", objc::send<bool>(entry, "directory") ? "d" : "-",
                    objc::send<unsigned long long>(entry, "fileSize"),
                    shownDate(objc::send<objc::Ref<NSDate>>(entry, "modifiedDate")).c_str(),
                    textOf(objc::send<objc::Ref<NSString>>(entry, "name")).c_str());
    }
    return 0;
}

}  // namespace

int runFilesCommand(int argc, char** argv) {
    objc::Class coreClass = objc::getClass("ZNFileManagerCore");
    if (!coreClass) {
        std::fputs("files: the module is not loaded\n", stderr);
        return 1;
    }
    auto core = objc::send<objc::Ref<>>(coreClass, "shared");
    std::string_view action = argc > 0 ? argv[0] : "";
    objc::Ref<NSError> error;
    if (action == "pack" && argc >= 3) {
        auto paths = NSMutableArray::make();
        for (int i = 2; i < argc; ++i) paths->addObject(absolute(argv[i]));
        return objc::send<bool>(core, "createTarAtPath:fromPaths:error:", absolute(argv[1]).get(),
                                paths.get(), &error)
                   ? 0
                   : failed(error);
    }
    if (action == "unpack" && argc == 3) {
        return objc::send<bool>(core, "extractTarAtPath:toDestination:error:", absolute(argv[1]).get(),
                                absolute(argv[2]).get(), &error)
                   ? 0
                   : failed(error);
    }
    if (action == "list" && argc == 2) return list(core, absolute(argv[1]));
    std::fputs(kUsage, stderr);
    return 2;
}
