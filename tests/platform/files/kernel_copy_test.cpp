#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/files/posix_io.h"
#include "tests/platform/files/scratch_folder.h"

namespace files {
namespace {

class KernelCopy : public testing::ScratchFolder {
protected:
    // A descriptor of `relative` at `offset`, as a reader that has taken some of its bytes holds it.
    int openAt(std::string_view relative, int flags, off_t offset = 0) const {
        int fd = open(at(relative).c_str(), flags | O_CLOEXEC, 0644);
        EXPECT_GE(fd, 0) << relative;
        EXPECT_EQ(lseek(fd, offset, SEEK_SET), offset);
        return fd;
    }
};

std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    return bytes;
}

TEST_F(KernelCopy, MovesFromBothOffsetsAndStopsAtTheSourcesEnd) {
    const std::string source = patterned(3 << 20);
    write("source.bin", source);
    write("target.bin", "head");

    UniqueFd from(openAt("source.bin", O_RDONLY, 1000));
    UniqueFd to(openAt("target.bin", O_WRONLY, 4));
    EXPECT_EQ(copyInKernel(from.get(), to.get(), 2 << 20), 2u << 20);
    EXPECT_EQ(copyInKernel(from.get(), to.get(), 2 << 20), (1u << 20) - 1000) << "only what is left";
    EXPECT_EQ(copyInKernel(from.get(), to.get(), 1), 0u);
    EXPECT_EQ(read("target.bin"), "head" + source.substr(1000));
}

TEST_F(KernelCopy, WhatTheKernelRefusesIsLeftToTheCallerAndCopyDataStillCopiesIt) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    UniqueFd readEnd(pipeEnds[0]), writeEnd(pipeEnds[1]);
    ASSERT_TRUE(writeAll(writeEnd.get(), "through a pipe"));
    ASSERT_TRUE(writeEnd.close());

    write("appended.bin", "old ");
    UniqueFd appending(openAt("appended.bin", O_WRONLY | O_APPEND));
    EXPECT_EQ(copyInKernel(readEnd.get(), appending.get(), 100), 0u)
        << "nothing moves into an appending file";
    ASSERT_TRUE(copyData(readEnd.get(), appending.get()));
    EXPECT_EQ(read("appended.bin"), "old through a pipe");
}

}  // namespace
}  // namespace files
