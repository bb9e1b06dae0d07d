#pragma once
// One item of a folder listing, as the file browser shows it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/objc/runtime.h"

class ZNFileEntry : public objc::Object {
public:
    using Date = std::chrono::system_clock::time_point;

    static objc::Class staticClass();
    static objc::Ref<ZNFileEntry> make(std::string name, std::string fullPath, bool directory,
                                       std::uint64_t fileSize, std::optional<Date> modifiedDate);

    const std::string& name() const { return name_; }
    const std::string& fullPath() const { return fullPath_; }
    // A link to a folder counts as a folder.
    bool directory() const { return directory_; }
    // The item's own size: a link's, not its target's; 0 when unreadable.
    std::uint64_t fileSize() const { return fileSize_; }
    const std::optional<Date>& modifiedDate() const { return modifiedDate_; }

private:
    ZNFileEntry() = default;

    std::string name_;
    std::string fullPath_;
    bool directory_ = false;
    std::uint64_t fileSize_ = 0;
    std::optional<Date> modifiedDate_;
};
