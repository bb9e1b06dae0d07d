#pragma once
// The folder an archive unpacks into. Every level below it is opened without following links, so an
// entry can never be written through a link, whether among its folders or at its own place.
#include <sys/types.h>

#include <string>
#include <vector>

#include "module/files/owned_fd.h"

class ExtractionRoot {
public:
    // Nothing is ever written into the item `protectedDevice`/`protectedInode`: the archive being read.
    ExtractionRoot(const std::string& path, dev_t protectedDevice, ino_t protectedInode);

    // Creates the missing levels; false when one of them is a link or not a folder.
    bool makeFolder(const std::vector<std::string>& components);
    // A new, empty file, its missing folders created, or the existing file emptied; invalid when any
    // level is a link, or the place is taken by something that is not a file, or by the protected item.
    OwnedFd createFile(const std::vector<std::string>& components);

private:
    // The folder the first `count` components name, created where missing; -1 when refused.
    int openFolder(const std::vector<std::string>& components, std::size_t count);

    OwnedFd root_;
    dev_t protectedDevice_;
    ino_t protectedInode_;
    // The last folder opened: the entries of one folder mostly follow each other.
    std::string cachedKey_;
    OwnedFd cached_;
};
