/*
 * Tests the shared file manager core directly: listing, folder creation, free names, renaming,
 * copying, moving, emptying and loosening permissions. Each test builds files under the fixture's
 * temporary root with write, makeFolder and link, calls one core method, then checks the disk and
 * the files::Error it filled. Several tests pin how symbolic links are handled: an entry describes
 * the link itself, emptying removes a link without entering it, and loosening leaves a link's
 * target alone.
 */
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "module/files/file_texts.h"
#include "tests/module/files/files_fixture.h"

namespace zn::testing {
namespace {

using FileOperations = FilesTest;

// Folders sort first, a link to a folder among them, and names compare without case, so "A"
// precedes "c"; ".hidden" is listed and precedes "a.txt" because "." sorts before letters.
TEST_F(FileOperations, ListsFoldersFirstThenByNameWithoutCase) {
    write("f/b.txt", "bb");
    makeFolder("f/A");
    write("f/a.txt", "a");
    makeFolder("f/c");
    write("f/.hidden", "");
    link("f/d-link", at("f/c"));
    std::vector<std::string> names;
    for (const ZNFileEntry* entry : core().contentsAtPath(at("f"))) names.push_back(entry->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "c", "d-link", ".hidden", "a.txt", "b.txt"}));
}

TEST_F(FileOperations, EntriesDescribeTheItemItself) {
    write("f/b.txt", "bb");
    link("f/link", at("f"));
    std::vector<objc::Ref<ZNFileEntry>> entries = core().contentsAtPath(at("f"));
    ASSERT_EQ(entries.size(), 2u);
    // entries[1] is the file because the link to a folder sorts first.
    const ZNFileEntry& file = *entries[1];
    EXPECT_EQ(file.fullPath(), at("f/b.txt"));
    EXPECT_FALSE(file.directory());
    EXPECT_EQ(file.fileSize(), 2u);
    ASSERT_TRUE(file.modifiedDate());
    const ZNFileEntry& folderLink = *entries[0];
    EXPECT_TRUE(folderLink.directory());
    EXPECT_EQ(folderLink.fileSize(), at("f").size());  // the link's own size: its target's length
}

// A folder that cannot be listed gives an empty list, and the error carries the read code and the
// path.
TEST_F(FileOperations, AnUnreadableFolderListsAsNothingWithTheError) {
    files::Error error;
    EXPECT_TRUE(core().contentsAtPath(at("missing"), &error).empty());
    expectError(error, files::kErrorReadNoSuchFile, at("missing"));
}

// Missing intermediate folders are created. A folder, a file and even a dangling link under the
// name all count as taken, each with the same code and text.
TEST_F(FileOperations, CreatesFoldersButNeverOverAnything) {
    ASSERT_TRUE(core().createFolderNamed("x/y/z", at("p")));
    EXPECT_TRUE(std::filesystem::is_directory(at("p/x/y/z")));
    write("p/file", "");
    link("p/dangling", at("nowhere"));
    for (const char* taken : {"x", "file", "dangling"}) {
        files::Error error;
        EXPECT_FALSE(core().createFolderNamed(taken, at("p"), &error)) << taken;
        EXPECT_EQ(error.code, files::kErrorWriteFileExists);
        EXPECT_EQ(error.description, fileTexts::kFolderExists);
    }
}

// The counter goes before the last extension only, so archive.tar.gz becomes archive.tar(1).gz. A
// name with no extension, or one that starts with a dot, gets it at the end, as in .profile(1).
// With report.pdf and report(1).pdf present, the next is report(2).pdf.
TEST_F(FileOperations, FreeNamesCountUpBeforeTheExtension) {
    struct Case {
        std::vector<std::string> present;
        std::string name, expected;
    } cases[] = {
        {{}, "report.pdf", "report.pdf"},
        {{"report.pdf"}, "report.pdf", "report(1).pdf"},
        {{"report.pdf", "report(1).pdf"}, "report.pdf", "report(2).pdf"},
        {{"archive.tar.gz"}, "archive.tar.gz", "archive.tar(1).gz"},
        {{"notes"}, "notes", "notes(1)"},
        {{".profile"}, ".profile", ".profile(1)"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(at("d"));
        makeFolder("d");
        for (const std::string& name : c.present) write("d/" + name, "");
        EXPECT_EQ(core().uniquePathForName(c.name, at("d")), at("d/" + c.expected)) << c.name;
    }
}

TEST_F(FileOperations, RenameTakesANameNeverAPath) {
    write("d/a.txt", "a");
    ASSERT_TRUE(core().renameItemAtPath(at("d/a.txt"), "b.txt"));
    EXPECT_EQ(read("d/b.txt"), "a");
    // Empty names, dot entries, anything with a slash and a name with an embedded NUL are all
    // refused as invalid, and the file is left unchanged. The explicit length 3 keeps the NUL
    // inside the string.
    for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("../x"),
                                    std::string("sub/x"), std::string("x\0y", 3)}) {
        files::Error error;
        EXPECT_FALSE(core().renameItemAtPath(at("d/b.txt"), name, &error)) << name;
        EXPECT_EQ(error.code, files::kErrorWriteUnknown);
        EXPECT_TRUE(error.description.starts_with(fileTexts::kInvalidName));
        EXPECT_EQ(read("d/b.txt"), "a");
    }
    write("d/c.txt", "c");
    files::Error error;
    // An existing name is refused with the exists code instead of being overwritten.
    EXPECT_FALSE(core().renameItemAtPath(at("d/b.txt"), "c.txt", &error));
    EXPECT_EQ(error.code, files::kErrorWriteFileExists);
}

// A copy into its own folder takes the next free name, and a folder copies with its whole tree
// under its own name.
TEST_F(FileOperations, CopiesLandAtTheNextFreeName) {
    write("d/report.pdf", "r");
    write("d/report(1).pdf", "r1");
    ASSERT_TRUE(core().copyItemAtPath(at("d/report.pdf"), at("d")));
    EXPECT_EQ(read("d/report(2).pdf"), "r");
    write("tree/sub/x", "x");
    ASSERT_TRUE(core().copyItemAtPath(at("tree"), at("d")));
    EXPECT_EQ(read("d/tree/sub/x"), "x");
}

TEST_F(FileOperations, MovesRefuseTheirOwnFolderAndTakeFreeNamesElsewhere) {
    write("d/a.txt", "moving");
    write("e/a.txt", "staying");
    // A trailing slash, a "." and a detour through e/.. are all recognised as the source's own
    // folder.
    for (const std::string& same : {at("d"), at("d/"), at("d/./"), at("e/../d")}) {
        files::Error error;
        EXPECT_FALSE(core().moveItemAtPath(at("d/a.txt"), same, &error)) << same;
        EXPECT_EQ(error.code, files::kErrorWriteUnknown);
        EXPECT_EQ(error.description, fileTexts::kSameSourceAndDestination);
    }
    // Elsewhere a clash takes a free name, so the moved file becomes a(1).txt beside the one
    // already there.
    ASSERT_TRUE(core().moveItemAtPath(at("d/a.txt"), at("e")));
    EXPECT_EQ(read("e/a(1).txt"), "moving");
    EXPECT_EQ(read("e/a.txt"), "staying");
    EXPECT_FALSE(exists("d/a.txt"));
}

TEST_F(FileOperations, AFolderNeverGoesIntoItself) {
    makeFolder("tree/sub/deeper");
    link("tree-link", at("tree"));
    // Copying or moving into the folder itself, any descendant, or a descendant reached through a
    // link to it fails with kIntoItself and changes nothing.
    for (const char* inside : {"tree", "tree/sub", "tree/sub/deeper", "tree-link/sub"}) {
        for (bool copying : {true, false}) {
            files::Error error;
            bool done = copying ? core().copyItemAtPath(at("tree"), at(inside), &error)
                                : core().moveItemAtPath(at("tree"), at(inside), &error);
            EXPECT_FALSE(done) << inside << (copying ? " copy" : " move");
            EXPECT_EQ(error.code, files::kErrorWriteUnknown);
            EXPECT_EQ(error.description, fileTexts::kIntoItself);
        }
    }
    EXPECT_TRUE(exists("tree/sub/deeper"));
    EXPECT_FALSE(exists("tree/sub/tree"));
}

TEST_F(FileOperations, EmptyingKeepsTheFolderAndNeverFollowsALink) {
    // A missing path counts as already empty, and a plain file given as the path is removed
    // itself.
    EXPECT_TRUE(core().removeContentsAtPath(at("missing")));
    write("file", "x");
    EXPECT_TRUE(core().removeContentsAtPath(at("file")));
    EXPECT_FALSE(exists("file"));

    write("outside/keep.txt", "keep");
    write("f/a.txt", "a");
    write("f/sub/b.txt", "b");
    link("f/out-link", at("outside"));
    // The folder is emptied but kept, and the link inside it is removed without touching what it
    // points at.
    ASSERT_TRUE(core().removeContentsAtPath(at("f")));
    EXPECT_TRUE(std::filesystem::is_empty(at("f")));
    EXPECT_EQ(read("outside/keep.txt"), "keep");

    link("folder-link", at("outside"));
    // A link given as the path is removed itself; its target keeps its content.
    ASSERT_TRUE(core().removeContentsAtPath(at("folder-link")));
    EXPECT_FALSE(exists("folder-link"));
    EXPECT_EQ(read("outside/keep.txt"), "keep");
}

TEST_F(FileOperations, ReplacesAFolderByACopyAndCopiesContentsIn) {
    write("src/a.txt", "a");
    write("src/sub/b.txt", "b");
    write("dst/old.txt", "old");
    // copyDirectory replaces the destination wholly, so old.txt is gone.
    ASSERT_TRUE(core().copyDirectory(at("src"), at("dst")));
    EXPECT_FALSE(exists("dst/old.txt"));
    EXPECT_EQ(read("dst/sub/b.txt"), "b");

    write("live/stale.txt", "stale");
    // copyContentsFromDirectory replaces the destination's contents and creates missing levels; a
    // missing source fails with the read code.
    ASSERT_TRUE(core().copyContentsFromDirectory(at("src"), at("live")));
    EXPECT_FALSE(exists("live/stale.txt"));
    EXPECT_EQ(read("live/a.txt"), "a");
    EXPECT_EQ(read("live/sub/b.txt"), "b");
    ASSERT_TRUE(core().copyContentsFromDirectory(at("src"), at("new/level")));
    EXPECT_EQ(read("new/level/a.txt"), "a");

    files::Error error;
    EXPECT_FALSE(core().copyContentsFromDirectory(at("missing"), at("live"), &error));
    EXPECT_EQ(error.code, files::kErrorReadNoSuchFile);
}

// Given with a trailing "/", a link's path would name what the link points at: the target stays whole.
TEST_F(FileOperations, EmptyingALinkGivenWithATrailingSlashLeavesItsTarget) {
    write("data/keep.txt", "keep");
    link("shortcut", at("data"));
    EXPECT_TRUE(core().removeContentsAtPath(at("shortcut") + "/"));
    EXPECT_EQ(read("data/keep.txt"), "keep");
    EXPECT_FALSE(exists("shortcut")) << "the link itself is what is emptied away";
}

TEST_F(FileOperations, CopyingContentsOntoALinkToAFolderChangesNothing) {
    write("source/new.txt", "new");
    write("dest/old.txt", "old");
    link("shortcut", at("dest"));
    files::Error error;
    // A link in the destination's place is refused with ENOTDIR on the link's path, and neither
    // the link nor the folder it points at changes.
    EXPECT_FALSE(core().copyContentsFromDirectory(at("source"), at("shortcut"), &error));
    EXPECT_EQ(error.posixCode, ENOTDIR);
    EXPECT_EQ(error.path, at("shortcut"));
    EXPECT_TRUE(std::filesystem::is_symlink(at("shortcut"))) << "the link was not removed";
    EXPECT_EQ(read("dest/old.txt"), "old");
    EXPECT_FALSE(exists("dest/new.txt"));
}

TEST_F(FileOperations, LooseningReachesEveryLevelButNeverALinksTarget) {
    write("outside/keep.txt", "");
    chmod(at("outside/keep.txt").c_str(), 0400);
    write("t/sub/deep.txt", "");
    link("t/sub/out-link", at("outside/keep.txt"));
    link("t/sub/out-folder", at("outside"));
    chmod(at("t/sub/deep.txt").c_str(), 0);
    chmod(at("t/sub").c_str(), 0500);
    chmod(at("t").c_str(), 0500);
    // The folders and the file under t end at 0777, even the file at mode 0 inside folders without
    // write permission. The file and folder the links reach keep their own modes.
    core().preparePathPermissionsForDeletion(at("t"));
    for (const char* loosened : {"t", "t/sub", "t/sub/deep.txt"})
        EXPECT_EQ(modeOf(loosened), 0777u) << loosened;
    EXPECT_EQ(modeOf("outside/keep.txt"), 0400u);
    EXPECT_NE(modeOf("outside"), 0777u);
}

}  // namespace
}  // namespace zn::testing
