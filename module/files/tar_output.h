#pragma once
// An archive being written. Output is gathered in one bounded buffer, so that the headers and small files
// of a large tree leave in few writes, and file data is read straight into it.
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "module/files/owned_fd.h"

class TarOutput {
public:
    // Takes over an open archive; `failure` stays empty until something fails.
    explicit TarOutput(OwnedFd archive);

    bool write(std::span<const unsigned char> bytes);
    bool writeZeros(std::size_t count);
    // Exactly `count` bytes of `source`; fewer bytes there is a failure.
    bool writeFrom(int source, std::uint64_t count);
    // Flushes and closes; false when any write failed.
    bool finish();
    // The same for an archive written over an older file: whatever that file held beyond the end of what was
    // written goes, after a failure too.
    bool finishAndTrim();

    // Whether an item is the archive itself, which must never be read into its own output.
    bool isArchive(dev_t device, ino_t inode) const { return device == device_ && inode == inode_; }

    // What failed, for the detail of the packing error: the item (empty: the archive itself) and the system's
    // error; no failure has a code of 0.
    struct Failure {
        std::string path;
        int posixCode = 0;
    };
    const Failure& failure() const { return failure_; }
    bool fail(std::string path, int posixCode);

private:
    bool flush();
    // A big file's data moves from file to archive inside the kernel, never through this process; `count`
    // drops by what moved, and the buffer carries whatever the kernel left. False when flushing fails.
    bool moveInKernel(int source, std::uint64_t& count);

    OwnedFd archive_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::vector<unsigned char> buffer_;
    std::size_t used_ = 0;
    Failure failure_;
};
