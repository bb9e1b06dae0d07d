#pragma once
// An archive being read, through one bounded buffer, block by block and data run by data run.
#include <cstdint>
#include <vector>

#include "module/files/owned_fd.h"
#include "module/files/tar_block.h"

class ArchiveInput {
public:
    explicit ArchiveInput(OwnedFd archive);

    // False when fewer than a block's bytes remain.
    bool readBlock(tar::Block& block);
    // Exactly `count` bytes into `out`; false when the archive runs short or a write fails.
    bool copyTo(int out, std::uint64_t count);
    // Past the end of the archive is no error: the next block read then finds nothing.
    void skip(std::uint64_t count);

private:
    std::size_t available() const { return end_ - begin_; }
    // Reads more behind what is left; false at the end of the archive or on a failed read.
    bool fill();
    // Up to `count` buffered bytes into `out`; `count` drops by what was written.
    bool writeBuffered(int out, std::uint64_t& count);

    OwnedFd archive_;
    std::vector<unsigned char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};
