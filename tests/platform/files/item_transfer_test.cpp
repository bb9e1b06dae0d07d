#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/file_manager.h"
#include "tests/platform/files/scratch_folder.h"

namespace files {
namespace {

using Transfer = bool (*)(const std::string&, const std::string&, Error*);

struct TransferCase {
    const char* name;
    Transfer transfer;
};

void PrintTo(const TransferCase& c, std::ostream* out) {
    *out << c.name;
}

// What moving and copying share: neither replaces anything, neither makes anything from nothing.
class EitherTransferTest : public testing::ScratchFolder, public ::testing::WithParamInterface<TransferCase> {
protected:
    bool transfer(std::string_view from, std::string_view to, Error* error) const {
        return GetParam().transfer(at(from), at(to), error);
    }
};

TEST_P(EitherTransferTest, AnExistingFileAtTheTargetIsLeftAndSoIsTheSource) {
    write("source.txt", "source");
    write("target.txt", "target");

    Error error;
    EXPECT_FALSE(transfer("source.txt", "target.txt", &error));
    expectError(error, kErrorWriteFileExists, "target.txt");
    EXPECT_EQ(read("source.txt"), "source");
    EXPECT_EQ(read("target.txt"), "target");
}

TEST_P(EitherTransferTest, AnyExistingItemAtTheTargetIsLeft) {
    write("source/file", "source");
    write("folder/file", "inside");
    link("dangling", at("nowhere"));

    for (const char* target : {"folder", "dangling", "source"}) {
        Error error;
        EXPECT_FALSE(transfer("source", target, &error)) << target;
        EXPECT_EQ(error.code, kErrorWriteFileExists) << target;
    }
    EXPECT_EQ(read("source/file"), "source");
    EXPECT_EQ(read("folder/file"), "inside");
    EXPECT_EQ(std::filesystem::read_symlink(at("dangling")), at("nowhere"));
    EXPECT_FALSE(exists("nowhere"));
}

TEST_P(EitherTransferTest, AMissingSourceFailsWith260AndMakesNothing) {
    makeFolder("folder");
    Error error;
    EXPECT_FALSE(transfer("missing", "target", &error));
    expectError(error, kErrorReadNoSuchFile, at("missing"));
    EXPECT_FALSE(exists("target"));

    EXPECT_FALSE(transfer("folder/missing", "folder/target", &error));
    EXPECT_EQ(error.code, kErrorReadNoSuchFile);
    EXPECT_TRUE(contentsOfDirectory(at("folder"))->empty());
}

TEST_P(EitherTransferTest, AFolderCannotGoInsideItself) {
    write("folder/file", "x");
    Error error;
    EXPECT_FALSE(transfer("folder", "folder/inner", &error));
    EXPECT_EQ(error.code, kErrorWriteUnknown) << error.description;
    EXPECT_EQ(*contentsOfDirectory(at("folder")), std::vector<std::string>{"file"});
}

INSTANTIATE_TEST_SUITE_P(MoveAndCopy, EitherTransferTest,
                         ::testing::Values(TransferCase{"move", moveItem}, TransferCase{"copy", copyItem}));

class MoveTest : public testing::ScratchFolder {};

TEST_F(MoveTest, MovesFilesFoldersAndLinksThemselves) {
    write("file", "data");
    write("folder/sub/deep", "deep");
    write("target", "target");
    link("link", "target");

    ASSERT_TRUE(moveItem(at("file"), at("folder/renamed")));
    ASSERT_TRUE(moveItem(at("folder"), at("moved")));
    ASSERT_TRUE(moveItem(at("link"), at("moved/link")));

    EXPECT_FALSE(exists("file"));
    EXPECT_FALSE(exists("folder"));
    EXPECT_EQ(read("moved/renamed"), "data");
    EXPECT_EQ(read("moved/sub/deep"), "deep");
    EXPECT_TRUE(std::filesystem::is_symlink(at("moved/link")));
    EXPECT_EQ(std::filesystem::read_symlink(at("moved/link")), "target");
    EXPECT_EQ(read("target"), "target");
}

class CopyTest : public testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        write("outside/secret", "outside");
        write("tree/script.sh", "#!/bin/sh\n");
        write("tree/.hidden", "hidden");
        write("tree/sub/private", "private");
        write("tree/sub/empty", "");
        makeFolder("tree/sub/empty-folder");
        link("tree/relative-link", "sub/private");
        link("tree/sub/outside-link", at("outside"));
        link("tree/dangling", "no/such/item");
        ASSERT_EQ(chmod(at("tree/script.sh").c_str(), 0751), 0);
        ASSERT_EQ(chmod(at("tree/sub/private").c_str(), 0600), 0);
        ASSERT_EQ(chmod(at("tree/sub").c_str(), 0750), 0);
        ASSERT_EQ(chmod(at("tree/sub/empty-folder").c_str(), 0555), 0);
    }
};

TEST_F(CopyTest, CopiesFilesWithTheirContentsAndPermissions) {
    Error error;
    ASSERT_TRUE(copyItem(at("tree"), at("copy"), &error)) << error.description;

    for (const char* file : {"script.sh", ".hidden", "sub/private", "sub/empty"}) {
        EXPECT_EQ(read(std::string("copy/") + file), read(std::string("tree/") + file)) << file;
        EXPECT_EQ(modeOf(std::string("copy/") + file), modeOf(std::string("tree/") + file)) << file;
    }
    for (const char* folder : {"", "/sub", "/sub/empty-folder"}) {
        EXPECT_EQ(modeOf(std::string("copy") + folder), modeOf(std::string("tree") + folder)) << folder;
    }
    EXPECT_TRUE(contentsOfDirectory(at("copy/sub/empty-folder"))->empty());
}

TEST_F(CopyTest, CopiesLinksAsLinksWithTheSameTargetText) {
    ASSERT_TRUE(copyItem(at("tree"), at("copy")));

    for (const char* link : {"relative-link", "sub/outside-link", "dangling"}) {
        const std::string copied = at(std::string("copy/") + link);
        ASSERT_TRUE(std::filesystem::is_symlink(copied)) << link;
        EXPECT_EQ(std::filesystem::read_symlink(copied),
                  std::filesystem::read_symlink(at(std::string("tree/") + link)));
    }
    EXPECT_EQ(*contentsOfDirectory(at("outside")), std::vector<std::string>{"secret"});
}

TEST_F(CopyTest, KeepsModificationDates) {
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    std::filesystem::last_write_time(at("tree/sub/private"), past);
    std::filesystem::last_write_time(at("tree/sub"), past);

    ASSERT_TRUE(copyItem(at("tree"), at("copy")));

    EXPECT_EQ(std::filesystem::last_write_time(at("copy/sub/private")), past);
    EXPECT_EQ(std::filesystem::last_write_time(at("copy/sub")), past);
}

TEST_F(CopyTest, TheSourceIsLeftAsItWas) {
    ASSERT_TRUE(copyItem(at("tree"), at("copy")));
    ASSERT_TRUE(copyItem(at("tree/sub/private"), at("single")));

    EXPECT_EQ(read("tree/sub/private"), "private");
    EXPECT_EQ(read("single"), "private");
    EXPECT_EQ(*contentsOfDirectory(at("tree")),
              (std::vector<std::string>{".hidden", "dangling", "relative-link", "script.sh", "sub"}));
}

TEST_F(CopyTest, ALinkGivenAsTheSourceIsCopiedAsALink) {
    ASSERT_TRUE(copyItem(at("tree/sub/outside-link/"), at("copied-link")));
    EXPECT_TRUE(std::filesystem::is_symlink(at("copied-link")));
    EXPECT_EQ(std::filesystem::read_symlink(at("copied-link")), at("outside"));
}

TEST_F(CopyTest, AFailedCopyLeavesNothingBehind) {
    ASSERT_EQ(mkfifo(at("tree/sub/pipe").c_str(), 0600), 0);

    Error error;
    EXPECT_FALSE(copyItem(at("tree"), at("copy"), &error));
    expectError(error, kErrorWriteUnknown, at("tree/sub/pipe"));
    EXPECT_FALSE(exists("copy"));
    EXPECT_EQ(read("tree/sub/private"), "private");
}

}  // namespace
}  // namespace files
