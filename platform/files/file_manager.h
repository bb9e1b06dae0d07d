#pragma once
// Items of the real file system with the platform's file-manager rules: a move or copy never replaces
// an existing item, a copy keeps links as links, a removal never follows a link. Operations on an item
// act on the item itself even when its path ends in a slash.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/error.h"

namespace files {

enum class ItemType { regular, directory, symbolicLink, other };

// Of the item itself: a link's own size, date and type, never its target's.
struct ItemAttributes {
    ItemType type = ItemType::other;
    std::uint64_t size = 0;
    std::chrono::system_clock::time_point modificationDate;
    mode_t permissions = 0;  // the POSIX permission bits, 07777 at most
};

// Both follow links: a link to a folder is a folder, a dangling link is nothing.
bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);

std::optional<ItemAttributes> attributesOfItem(const std::string& path, Error* error = nullptr);

// The names in a folder, hidden ones included, in byte order.
std::optional<std::vector<std::string>> contentsOfDirectory(const std::string& path, Error* error = nullptr);

// With `intermediates`, missing parents are made too and an existing folder is success.
bool createDirectory(const std::string& path, bool intermediates, Error* error = nullptr);

// Writes the whole file or leaves what was there: the data goes to a neighbour first and is renamed
// over the path.
bool createFile(const std::string& path, std::string_view contents, Error* error = nullptr);
// A file's bytes (contentsAtPath:); nothing when it cannot be read.
std::optional<std::string> contentsAtPath(const std::string& path, Error* error = nullptr);

bool moveItem(const std::string& source, const std::string& destination, Error* error = nullptr);

// Folders recursively, with permissions and modification dates. A failed copy leaves nothing behind.
bool copyItem(const std::string& source, const std::string& destination, Error* error = nullptr);

// Folders recursively; links are removed as links, whatever they point at.
bool removeItem(const std::string& path, Error* error = nullptr);

// Applies to the item itself; a link has no permissions of its own, so for a link this does nothing.
bool setPosixPermissions(const std::string& path, mode_t permissions, Error* error = nullptr);

bool createSymbolicLink(const std::string& path, const std::string& destination, Error* error = nullptr);
std::optional<std::string> destinationOfSymbolicLink(const std::string& path, Error* error = nullptr);

}  // namespace files
