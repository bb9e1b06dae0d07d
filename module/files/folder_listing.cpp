#include <algorithm>

#include "module/files/file_manager_core.h"
#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/text/compare.h"

std::vector<objc::Ref<ZNFileEntry>> ZNFileManagerCore::contentsAtPath(const std::string& path,
                                                                      files::Error* error) const {
    std::optional<std::vector<std::string>> names = files::contentsOfDirectory(path, error);
    if (!names) return {};
    std::vector<objc::Ref<ZNFileEntry>> entries;
    entries.reserve(names->size());
    for (std::string& name : *names) {
        std::string fullPath = files::appendingPathComponent(path, name);
        std::optional<files::ItemAttributes> attributes = files::attributesOfItem(fullPath);
        // The item's own type answers for all but links, which need a look at what they point to.
        const bool directory = attributes && attributes->type != files::ItemType::symbolicLink
                                   ? attributes->type == files::ItemType::directory
                                   : files::directoryExists(fullPath);
        entries.push_back(ZNFileEntry::make(
            std::move(name), std::move(fullPath), directory, attributes ? attributes->size : 0,
            attributes ? std::optional(attributes->modificationDate) : std::nullopt));
    }
    // Stable, so that names equal but for case keep the byte order the listing gave them.
    std::ranges::stable_sort(entries, [](const ZNFileEntry* a, const ZNFileEntry* b) {
        if (a->directory() != b->directory()) return a->directory();
        return text::compareCaseInsensitive(a->name(), b->name()) < 0;
    });
    return entries;
}
