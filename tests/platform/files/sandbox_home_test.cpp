#include "platform/files/sandbox_home.h"

#include <gtest/gtest.h>

#include "tests/platform/files/scratch_folder.h"

namespace files {
namespace {

class SandboxHomeTest : public testing::ScratchFolder {};

TEST_F(SandboxHomeTest, SetHomeCreatesTheLayoutWithMissingParents) {
    Error error;
    ASSERT_TRUE(setHome(at("containers/app"), &error)) << error.description;

    EXPECT_EQ(home(), at("containers/app"));
    const std::pair<std::string, std::string> folders[] = {
        {documentsDirectory(), "containers/app/Documents"},
        {libraryDirectory(), "containers/app/Library"},
        {cachesDirectory(), "containers/app/Library/Caches"},
        {preferencesDirectory(), "containers/app/Library/Preferences"},
        {temporaryDirectory(), "containers/app/tmp"},
    };
    for (const auto& [accessor, expected] : folders) {
        EXPECT_EQ(accessor, at(expected));
        EXPECT_TRUE(std::filesystem::is_directory(at(expected))) << expected;
    }
}

TEST_F(SandboxHomeTest, AnExistingHomeKeepsItsFiles) {
    write("app/Documents/notes.txt", "kept");
    write("app/Library/Preferences/settings.plist", "also kept");

    ASSERT_TRUE(setHome(at("app")));

    EXPECT_EQ(read("app/Documents/notes.txt"), "kept");
    EXPECT_EQ(read("app/Library/Preferences/settings.plist"), "also kept");
    EXPECT_TRUE(std::filesystem::is_directory(at("app/Library/Caches")));
}

TEST_F(SandboxHomeTest, TheHomeIsKeptStandardized) {
    ASSERT_TRUE(setHome(at("./app//x/../")));
    EXPECT_EQ(home(), at("app"));
    EXPECT_EQ(documentsDirectory(), at("app/Documents"));
}

TEST_F(SandboxHomeTest, AHomeThatCannotBeMadeLeavesThePreviousOne) {
    ASSERT_TRUE(setHome(at("first")));
    write("occupied", "a file, not a folder");

    for (const std::string& bad :
         {std::string("relative/home"), std::string(), at("occupied"), at("occupied/app")}) {
        Error error;
        EXPECT_FALSE(setHome(bad, &error)) << bad;
        EXPECT_EQ(error.domain, "NSCocoaErrorDomain");
        EXPECT_NE(error.description.find(bad), std::string::npos) << error.description;
        EXPECT_EQ(home(), at("first"));
    }
    EXPECT_EQ(read("occupied"), "a file, not a folder");
    EXPECT_FALSE(exists("relative"));
}

// Each test case runs in a process of its own, so here no home has been set.
TEST(SandboxHomeDefaultTest, AnAppWithoutAHomeGetsAPrivateOne) {
    const std::string privateHome = home();

    EXPECT_TRUE(privateHome.starts_with('/'));
    EXPECT_EQ(home(), privateHome);
    EXPECT_NE(std::filesystem::path(privateHome), std::filesystem::current_path());
    for (const std::string& folder :
         {documentsDirectory(), cachesDirectory(), preferencesDirectory(), temporaryDirectory()}) {
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
        EXPECT_TRUE(folder.starts_with(privateHome + "/")) << folder;
    }
    std::filesystem::remove_all(privateHome);
}

}  // namespace
}  // namespace files
