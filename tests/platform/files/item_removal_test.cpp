#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/files/file_manager.h"
#include "tests/platform/files/scratch_folder.h"

namespace files {
namespace {

class RemovalTest : public testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        write("outside/folder/keep.txt", "keep");
        write("outside/file.txt", "keep too");
    }

    void expectOutsideUntouched() const {
        EXPECT_EQ(read("outside/folder/keep.txt"), "keep");
        EXPECT_EQ(read("outside/file.txt"), "keep too");
        EXPECT_EQ(*contentsOfDirectory(at("outside")), (std::vector<std::string>{"file.txt", "folder"}));
    }
};

TEST_F(RemovalTest, LinksInsideTheTreeAreRemovedButNotFollowed) {
    write("tree/sub/file", "x");
    link("tree/sub/to-folder", at("outside/folder"));
    link("tree/to-file", at("outside/file.txt"));
    link("tree/to-outside", "../outside");

    Error error;
    ASSERT_TRUE(removeItem(at("tree"), &error)) << error.description;

    EXPECT_FALSE(exists("tree"));
    expectOutsideUntouched();
}

TEST_F(RemovalTest, ALinkGivenAsThePathIsRemovedItself) {
    link("link-to-folder", at("outside/folder"));
    link("link-with-slash", at("outside"));

    ASSERT_TRUE(removeItem(at("link-to-folder")));
    // The slash must not lead the removal into the folder the link points at.
    ASSERT_TRUE(removeItem(at("link-with-slash") + "/"));

    EXPECT_FALSE(exists("link-to-folder"));
    EXPECT_FALSE(exists("link-with-slash"));
    expectOutsideUntouched();
}

TEST_F(RemovalTest, RemovesDeepTreesWithHiddenAndReadOnlyItems) {
    std::string deep = "tree";
    for (int level = 0; level < 40; ++level) deep += "/level";
    write(deep + "/.hidden", "x");
    write("tree/read-only", "x");
    ASSERT_EQ(chmod(at("tree/read-only").c_str(), 0444), 0);
    ASSERT_EQ(mkfifo(at("tree/pipe").c_str(), 0600), 0);

    Error error;
    ASSERT_TRUE(removeItem(at("tree"), &error)) << error.description;
    EXPECT_FALSE(exists("tree"));
}

TEST_F(RemovalTest, RemovesASingleFileAndFailsOnAMissingOne) {
    write("file", "x");
    ASSERT_TRUE(removeItem(at("file")));
    EXPECT_FALSE(exists("file"));

    Error error;
    EXPECT_FALSE(removeItem(at("file"), &error));
    expectError(error, kErrorNoSuchFile, at("file"));
    expectOutsideUntouched();
}

}  // namespace
}  // namespace files
