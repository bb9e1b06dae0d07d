#include <string>
#include <string_view>
#include <vector>

#include "module/files/file_texts.h"
#include "module/files/forced_removal.h"
#include "platform/files/file_manager.h"
#include "tests/module/files/files_fixture.h"

namespace zn::testing {
namespace {

class ForcedRemoval : public FilesTest {
protected:
    // A removal command that records its arguments, one a line, then runs `action` on its last one.
    std::string command(std::string_view name, std::string_view action) {
        std::string path = at(name);
        write(name,
              "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + at("calls") + "'\n" + std::string(action) + "\n");
        chmod(path.c_str(), 0755);
        return path;
    }

    static bool refusingRemoval(const std::string& path, files::Error* error) {
        return files::fail(error, files::kErrorWriteNoPermission, "refused " + path);
    }
};

TEST_F(ForcedRemoval, APlatformRemovalThatWorksStartsNoChild) {
    write("archive/Documents/a.txt", "a");
    std::string recorder = command("rm", "");
    std::string_view commands[] = {recorder};
    files::Error error;
    ASSERT_TRUE(removeWithFallbacks(
        at("archive"), &error,
        [](const std::string& path, files::Error* slot) { return files::removeItem(path, slot); }, commands));
    EXPECT_FALSE(exists("archive"));
    EXPECT_FALSE(exists("calls"));
}

TEST_F(ForcedRemoval, ACommandCountsOnlyWhenNothingIsLeft) {
    write("target/a.txt", "a");
    std::string doesNothing = command("nothing", "");
    std::string leavesLink = command("leaves-link", "rm -rf \"$2\" && ln -s /nowhere \"$2\"");
    std::string removes = command("removes", "rm -rf \"$2\"");
    std::string absent = at("absent");
    std::string_view commands[] = {"", absent, doesNothing, leavesLink, removes};
    files::Error error{"stale", 1, "stale", "stale", 1};
    ASSERT_TRUE(removeWithFallbacks(at("target"), &error, refusingRemoval, commands));
    EXPECT_FALSE(exists("target"));
    EXPECT_EQ(error.code, 0);  // cleared
    std::string target = at("target");
    EXPECT_EQ(read("calls"), "-rf\n" + target + "\n-rf\n" + target + "\n-rf\n" + target + "\n");
}

TEST_F(ForcedRemoval, ArgumentsReachTheCommandUntouchedByAShell) {
    const std::string name = "odd name; touch injected $(touch injected2) *";
    write(name + "/x", "");
    std::string removes = command("removes", "rm -rf \"$2\"");
    std::string_view commands[] = {removes};
    ASSERT_TRUE(removeWithFallbacks(at(name), nullptr, refusingRemoval, commands));
    EXPECT_EQ(read("calls"), "-rf\n" + at(name) + "\n");
    EXPECT_FALSE(exists("injected"));
    EXPECT_FALSE(exists("injected2"));
}

TEST_F(ForcedRemoval, WhenEverythingFailsTheRemovalsErrorStays) {
    write("target", "");
    std::string doesNothing = command("nothing", "");
    std::string_view commands[] = {doesNothing};
    files::Error error;
    EXPECT_FALSE(removeWithFallbacks(at("target"), &error, refusingRemoval, commands));
    EXPECT_EQ(error.code, files::kErrorWriteNoPermission);
    EXPECT_EQ(error.description, "refused " + at("target"));

    auto silentFailure = [](const std::string&, files::Error*) { return false; };
    EXPECT_FALSE(removeWithFallbacks(at("target"), &error, silentFailure, commands));
    EXPECT_EQ(error.code, files::kErrorWriteUnknown);
    EXPECT_EQ(error.description, fileTexts::kArchiveFolderNotRemoved);
}

TEST_F(ForcedRemoval, TheArchiveRemovalLoosensAndRemovesReadOnlyTrees) {
    write("archive/Library/locked/a.txt", "a");
    chmod(at("archive/Library/locked").c_str(), 0500);
    chmod(at("archive/Library").c_str(), 0500);
    files::Error error;
    EXPECT_TRUE(core().removeArchiveAtPath(at("archive"), &error)) << error.description;
    EXPECT_FALSE(exists("archive"));
}

}  // namespace
}  // namespace zn::testing
