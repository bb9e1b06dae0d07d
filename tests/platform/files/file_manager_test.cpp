#include "platform/files/file_manager.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/platform/files/scratch_folder.h"

namespace files {
namespace {

class FileManagerTest : public testing::ScratchFolder {
protected:
    void setModificationTime(std::string_view relative, std::chrono::seconds sinceEpoch) const {
        const timespec times[2] = {{sinceEpoch.count(), 0}, {sinceEpoch.count(), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, at(relative).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
};

TEST_F(FileManagerTest, ExistenceFollowsLinks) {
    write("file", "x");
    makeFolder("folder");
    link("link-to-folder", at("folder"));
    link("link-to-file", "file");
    link("dangling", at("nowhere"));

    struct Expectation {
        const char* name;
        bool exists;
        bool isFolder;
    };
    for (const Expectation& item :
         {Expectation{"file", true, false}, Expectation{"folder", true, true},
          Expectation{"link-to-folder", true, true}, Expectation{"link-to-file", true, false},
          Expectation{"dangling", false, false}, Expectation{"missing", false, false}}) {
        EXPECT_EQ(fileExists(at(item.name)), item.exists) << item.name;
        EXPECT_EQ(directoryExists(at(item.name)), item.isFolder) << item.name;
    }
}

TEST_F(FileManagerTest, AttributesDescribeTheLinkNotItsTarget) {
    write("target", std::string(5000, 'x'));
    ASSERT_EQ(chmod(at("target").c_str(), 0640), 0);
    setModificationTime("target", std::chrono::seconds(1'600'000'000));
    link("link", "target");
    setModificationTime("link", std::chrono::seconds(1'700'000'000));

    std::optional<ItemAttributes> target = attributesOfItem(at("target"));
    std::optional<ItemAttributes> link = attributesOfItem(at("link"));
    ASSERT_TRUE(target && link);

    EXPECT_EQ(target->type, ItemType::regular);
    EXPECT_EQ(target->size, 5000u);
    EXPECT_EQ(target->permissions, 0640u);
    EXPECT_EQ(target->modificationDate,
              std::chrono::system_clock::time_point(std::chrono::seconds(1'600'000'000)));

    EXPECT_EQ(link->type, ItemType::symbolicLink);
    EXPECT_EQ(link->size, std::string("target").size());
    EXPECT_EQ(link->modificationDate,
              std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)));
}

TEST_F(FileManagerTest, AttributesTellFoldersAndOtherItems) {
    makeFolder("folder");
    ASSERT_EQ(mkfifo(at("pipe").c_str(), 0600), 0);

    EXPECT_EQ(attributesOfItem(at("folder"))->type, ItemType::directory);
    EXPECT_EQ(attributesOfItem(at("pipe"))->type, ItemType::other);

    Error error;
    EXPECT_FALSE(attributesOfItem(at("missing"), &error));
    expectError(error, kErrorReadNoSuchFile, at("missing"));
}

TEST_F(FileManagerTest, ContentsListHiddenItemsButNotTheFolderItselfNorDeeperItems) {
    write("folder/.hidden", "");
    write("folder/visible.txt", "");
    write("folder/sub/deeper.txt", "");
    link("folder/.link", "nowhere");

    std::optional<std::vector<std::string>> names = contentsOfDirectory(at("folder"));
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{".hidden", ".link", "sub", "visible.txt"}));
}

TEST_F(FileManagerTest, ContentsOfSomethingThatIsNoFolderFail) {
    write("file", "x");
    Error error;
    EXPECT_FALSE(contentsOfDirectory(at("missing"), &error));
    expectError(error, kErrorReadNoSuchFile, at("missing"));

    EXPECT_FALSE(contentsOfDirectory(at("file"), &error));
    expectError(error, kErrorReadUnknown, at("file"));
}

TEST_F(FileManagerTest, CreatingAFolderWithoutParentsNeedsTheParent) {
    Error error;
    EXPECT_FALSE(createDirectory(at("a/b"), false, &error));
    expectError(error, kErrorNoSuchFile, at("a/b"));
    EXPECT_FALSE(exists("a"));

    EXPECT_TRUE(createDirectory(at("a"), false, &error));
    EXPECT_TRUE(std::filesystem::is_directory(at("a")));

    EXPECT_FALSE(createDirectory(at("a"), false, &error));
    expectError(error, kErrorWriteFileExists, at("a"));
}

TEST_F(FileManagerTest, CreatingAFolderWithParentsMakesThemAndAcceptsAnExistingFolder) {
    Error error;
    EXPECT_TRUE(createDirectory(at("a/b/c/"), true, &error)) << error.description;
    EXPECT_TRUE(std::filesystem::is_directory(at("a/b/c")));
    EXPECT_TRUE(createDirectory(at("a/b"), true, &error));

    link("link-to-a", at("a"));
    EXPECT_TRUE(createDirectory(at("link-to-a/b/d"), true, &error));
    EXPECT_TRUE(std::filesystem::is_directory(at("a/b/d")));
}

TEST_F(FileManagerTest, CreatingAFolderWhereAFileIsFailsAndKeepsTheFile) {
    write("file", "data");
    for (bool intermediates : {false, true}) {
        Error error;
        EXPECT_FALSE(createDirectory(at("file"), intermediates, &error));
        expectError(error, kErrorWriteFileExists, at("file"));
        EXPECT_FALSE(createDirectory(at("file/inner"), intermediates, &error));
        EXPECT_EQ(read("file"), "data");
    }
}

TEST_F(FileManagerTest, CreateFileWritesEveryByteAndReplacesWhatWasThere) {
    const std::string binary("a\0b\xff\n", 5);
    ASSERT_TRUE(createFile(at("data.bin"), binary));
    EXPECT_EQ(read("data.bin"), binary);

    ASSERT_TRUE(createFile(at("data.bin"), "shorter"));
    EXPECT_EQ(read("data.bin"), "shorter");

    ASSERT_TRUE(createFile(at("empty"), ""));
    EXPECT_EQ(std::filesystem::file_size(at("empty")), 0u);

    EXPECT_EQ(*contentsOfDirectory(root_), (std::vector<std::string>{"data.bin", "empty"}));
}

TEST_F(FileManagerTest, CreateFileInAMissingFolderFailsAndLeavesNothing) {
    Error error;
    EXPECT_FALSE(createFile(at("missing/file"), "data", &error));
    expectError(error, kErrorNoSuchFile, at("missing/file"));

    makeFolder("folder");
    EXPECT_FALSE(createFile(at("folder"), "data", &error));
    expectError(error, kErrorWriteUnknown, at("folder"));
    EXPECT_TRUE(contentsOfDirectory(at("folder"))->empty());
    EXPECT_EQ(*contentsOfDirectory(root_), std::vector<std::string>{"folder"});
}

TEST_F(FileManagerTest, PermissionsAreSetExactly) {
    write("file", "x");
    makeFolder("folder");
    for (mode_t mode : {0600, 0755, 0444, 0700, 01777, 04750, 0}) {
        EXPECT_TRUE(setPosixPermissions(at("file"), mode));
        EXPECT_EQ(modeOf("file"), mode);
        EXPECT_TRUE(setPosixPermissions(at("folder"), mode | 0700));
        EXPECT_EQ(modeOf("folder"), mode | 0700);
    }
}

TEST_F(FileManagerTest, PermissionsOfALinkLeaveItsTargetAlone) {
    makeFolder("target");
    ASSERT_EQ(chmod(at("target").c_str(), 0700), 0);
    link("link", "target");

    for (const std::string& path : {at("link"), at("link") + "/"}) {
        EXPECT_TRUE(setPosixPermissions(path, 0777)) << path;
        EXPECT_EQ(modeOf("target"), 0700u) << path;
    }
}

TEST_F(FileManagerTest, BadPermissionsAndMissingItemsFail) {
    write("file", "x");
    ASSERT_EQ(chmod(at("file").c_str(), 0640), 0);

    Error error;
    EXPECT_FALSE(setPosixPermissions(at("file"), 010000, &error));
    expectError(error, kErrorWriteUnknown, at("file"));
    EXPECT_EQ(modeOf("file"), 0640u);

    EXPECT_FALSE(setPosixPermissions(at("missing"), 0600, &error));
    expectError(error, kErrorNoSuchFile, at("missing"));
}

TEST_F(FileManagerTest, LinksKeepTheirTargetTextExactly) {
    const std::string targets[] = {"../elsewhere/file", at("absolute"), "plain", std::string(600, 'n')};
    for (const std::string& target : targets) {
        const std::string path = at("link-" + std::to_string(&target - targets));
        ASSERT_TRUE(createSymbolicLink(path, target));
        EXPECT_EQ(std::filesystem::read_symlink(path), target);
        EXPECT_EQ(destinationOfSymbolicLink(path), target);
    }
}

TEST_F(FileManagerTest, LinkErrorsNameTheItem) {
    write("file", "x");
    Error error;
    EXPECT_FALSE(createSymbolicLink(at("file"), "anything", &error));
    expectError(error, kErrorWriteFileExists, at("file"));
    EXPECT_EQ(read("file"), "x");

    EXPECT_FALSE(destinationOfSymbolicLink(at("file"), &error));
    expectError(error, kErrorReadUnknown, at("file"));

    EXPECT_FALSE(destinationOfSymbolicLink(at("missing"), &error));
    expectError(error, kErrorReadNoSuchFile, at("missing"));
}

}  // namespace
}  // namespace files
