/*
 * Tests the archive functions against a temporary sandbox that mimics the app's Documents and
 * Library folders, with the archive folder nested inside Library. Each test prepares files through
 * the FilesTest helpers, then calls save, restore, remove, clear or listArchives on the fixture's
 * Sandbox. It then checks the live folders and the archive folder on disk. Archive names are the
 * 存档 prefix plus a number, and a restore leaves behind a safety copy of what was live, named with
 * kSafetyPrefix. SetUp must run before any helper, because it builds the Sandbox paths every call
 * receives.
 */
#include "module/files/data_archives.h"

#include <string>
#include <vector>

#include "module/files/file_texts.h"
#include "tests/module/files/files_fixture.h"

namespace zn::testing {
namespace {

// A sandbox laid out as the app's: the archives inside Library/Caches/MiniCrate.
class DataArchives : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        makeFolder("home/Documents");
        makeFolder("home/Library/Caches/MiniCrate/archives");
        // The archive folder sits inside Library, so a save that copied Library whole would also
        // copy its own archives; NoArchiveHoldsTheArchiveFolder checks that this does not happen.
        sandbox = {at("home/Documents"), at("home/Library"), at("home/Library/Caches/MiniCrate"),
                   at("home/Library/Caches/MiniCrate/archives")};
    }

    // Returns the name the save chose, or an empty string if it failed; EXPECT_TRUE is non-fatal,
    // so a failed save still returns and the test fails at its own comparison.
    std::string saved() {
        std::string name;
        files::Error error;
        EXPECT_TRUE(archives::save(sandbox, &name, &error)) << error.description;
        return name;
    }

    std::vector<std::string> listed() const { return archives::listArchives(sandbox.archiveFolder); }

    archives::Sandbox sandbox;
};

// Restore must bring back changed and deleted files and also remove files made after the save, so
// the live folders end up matching the archive rather than merged with it.
TEST_F(DataArchives, RoundTripBringsBackChangedAndDeletedFiles) {
    write("home/Documents/notes.txt", "first");
    write("home/Documents/sub/keep.txt", "keep");
    write("home/Library/Preferences/app.plist", "prefs");
    // The first save into an empty archive folder takes number 1.
    ASSERT_EQ(saved(), "存档1");

    write("home/Documents/notes.txt", "changed");
    std::filesystem::remove(at("home/Documents/sub/keep.txt"));
    write("home/Documents/new.txt", "made after the save");
    files::Error error;
    ASSERT_TRUE(archives::restore(sandbox, "存档1", &error)) << error.description;

    EXPECT_EQ(read("home/Documents/notes.txt"), "first");
    EXPECT_EQ(read("home/Documents/sub/keep.txt"), "keep");
    EXPECT_FALSE(exists("home/Documents/new.txt"));
    EXPECT_EQ(read("home/Library/Preferences/app.plist"), "prefs");
    // The archive read and the safety copy of what was live both stay.
    EXPECT_EQ(read("home/Library/Caches/MiniCrate/archives/存档1/Documents/notes.txt"), "first");
    // Safety copies are found by their prefix because the rest of their name is not fixed; after
    // one restore exactly one is expected.
    std::vector<std::string> safety;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.archiveFolder))
        if (entry.path().filename().string().starts_with(archives::kSafetyPrefix))
            safety.push_back(entry.path());
    ASSERT_EQ(safety.size(), 1u);
    // directory_iterator yields full paths under root_, so the root and its separator are cut off
    // to give read the sandbox-relative path it takes.
    EXPECT_EQ(read(safety[0].substr(root_.size() + 1) + "/Documents/notes.txt"), "changed");
    // The safety copy does not count as an archive in the listing.
    EXPECT_EQ(listed(), (std::vector<std::string>{"存档1"}));
}

// Other Library caches are archived, but the nested archive folder is in neither the first nor the
// second archive; otherwise each save would carry every earlier archive inside it.
TEST_F(DataArchives, NoArchiveHoldsTheArchiveFolder) {
    write("home/Library/Caches/other.cache", "c");
    ASSERT_EQ(saved(), "存档1");
    ASSERT_EQ(saved(), "存档2");
    EXPECT_TRUE(exists("home/Library/Caches/MiniCrate/archives/存档2/Library/Caches/other.cache"));
    EXPECT_FALSE(exists("home/Library/Caches/MiniCrate/archives/存档2/Library/Caches/MiniCrate"));
    EXPECT_FALSE(exists("home/Library/Caches/MiniCrate/archives/存档1/Library/Caches/MiniCrate"));
}

// The number is one past the highest present, not the lowest gap: with only 存档2 present the next
// is 存档3, and with 存档1 and 存档3 present it is 存档4.
TEST_F(DataArchives, NamesTakeTheNextFreeNumber) {
    struct Case {
        std::vector<std::string> existing;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "存档1"}, {{"存档1", "存档2"}, "存档3"}, {{"存档2"}, "存档3"}, {{"存档1", "存档3"}, "存档4"}};
    for (const Case& c : cases) {
        // remove_all deletes the archive folder itself too, so the empty case checks that save
        // works when the folder does not exist yet.
        std::filesystem::remove_all(sandbox.archiveFolder);
        for (const std::string& name : c.existing)
            write("home/Library/Caches/MiniCrate/archives/" + name + "/mark", name);
        EXPECT_EQ(saved(), c.expected);
        for (const std::string& name : c.existing)  // an existing archive is never written into
            EXPECT_EQ(read("home/Library/Caches/MiniCrate/archives/" + name + "/mark"), name);
    }
}

// Only the numbered names are listed, sorted by their number so 存档10 follows 存档2; the
// safety-copy-style name and the unrelated folder are left out.
TEST_F(DataArchives, ListsArchivesInNumberOrderWithoutSafetyCopies) {
    for (const char* name : {"存档10", "存档2", "restore-backup-20260101-000000", "存档1", "other"})
        makeFolder(std::string("home/Library/Caches/MiniCrate/archives/") + name);
    EXPECT_EQ(listed(), (std::vector<std::string>{"存档1", "存档2", "存档10"}));
}

// Each name is refused by both remove and restore: parent references, an absolute or empty name, a
// live folder's name, and 存档9, which does not exist. The precious file sits beside the archive
// folder, where "../存档x" would reach.
TEST_F(DataArchives, RefusesNamesThatLeaveTheArchiveFolder) {
    write("home/Library/Caches/MiniCrate/存档x/precious", "p");
    write("home/Documents/live.txt", "live");
    for (const char* name : {"..", "/", "存档/..", "../存档x", "", "Documents", "存档9"}) {
        files::Error error;
        EXPECT_FALSE(archives::remove(sandbox, name, &error)) << name;
        EXPECT_FALSE(error.description.empty()) << name;
        EXPECT_FALSE(archives::restore(sandbox, name, &error)) << name;
    }
    // Nothing beside the archive folder or in the live folders was touched by any refused call.
    EXPECT_TRUE(exists("home/Library/Caches/MiniCrate/存档x/precious"));
    EXPECT_EQ(read("home/Documents/live.txt"), "live");
}

TEST_F(DataArchives, DeletesAnArchive) {
    ASSERT_EQ(saved(), "存档1");
    ASSERT_EQ(saved(), "存档2");
    files::Error error;
    ASSERT_TRUE(archives::remove(sandbox, "存档1", &error)) << error.description;
    EXPECT_EQ(listed(), (std::vector<std::string>{"存档2"}));
}

// Two restores back to back, within the same clock second, must leave two distinct safety copies,
// so the second does not overwrite the first.
TEST_F(DataArchives, TwoRestoresInOneSecondKeepTwoSafetyCopies) {
    write("home/Documents/a.txt", "a");
    ASSERT_EQ(saved(), "存档1");
    // A null error pointer is accepted.
    ASSERT_TRUE(archives::restore(sandbox, "存档1", nullptr));
    ASSERT_TRUE(archives::restore(sandbox, "存档1", nullptr));
    std::size_t safetyCopies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(sandbox.archiveFolder))
        safetyCopies += entry.path().filename().string().starts_with(archives::kSafetyPrefix);
    EXPECT_EQ(safetyCopies, 2u);
}

// Documents is replaced before listing the broken Library fails. The test checks that the live
// Documents rolls back to its state just before the restore, not to the archive's copy.
TEST_F(DataArchives, AFailedRestoreRollsBack) {
    write("home/Documents/live.txt", "live");
    write("home/Library/live.plist", "lib");
    ASSERT_EQ(saved(), "存档1");
    // The archive's Library cannot be copied in: its Library is a file where a folder belongs, so
    // listing it fails after the live Documents was already replaced.
    std::filesystem::remove_all(at("home/Library/Caches/MiniCrate/archives/存档1/Library"));
    write("home/Library/Caches/MiniCrate/archives/存档1/Library", "not a folder");
    write("home/Library/Caches/MiniCrate/archives/存档1/Documents/from-archive.txt", "x");
    // Changed after the save, so the rolled-back content differs from the archive's and the check
    // below can tell the two apart.
    write("home/Documents/live.txt", "changed since");

    files::Error error;
    EXPECT_FALSE(archives::restore(sandbox, "存档1", &error));
    EXPECT_FALSE(error.description.empty());
    EXPECT_EQ(read("home/Documents/live.txt"), "changed since");
    EXPECT_FALSE(exists("home/Documents/from-archive.txt"));
    EXPECT_EQ(read("home/Library/live.plist"), "lib");
    // The archive itself survives the failed restore.
    EXPECT_TRUE(exists("home/Library/Caches/MiniCrate/archives/存档1"));
}

// Clearing empties the live folders but keeps the archive folder and its archives. Documents stays
// as an empty folder, while Library/Preferences is gone entirely.
TEST_F(DataArchives, ClearingEmptiesBothFoldersAndKeepsTheArchives) {
    write("home/Documents/a.txt", "a");
    write("home/Library/Preferences/p.plist", "p");
    write("home/Library/Caches/c.cache", "c");
    ASSERT_EQ(saved(), "存档1");
    files::Error error;
    ASSERT_TRUE(archives::clear(sandbox, &error)) << error.description;
    EXPECT_TRUE(std::filesystem::is_empty(at("home/Documents")));
    EXPECT_FALSE(exists("home/Library/Preferences"));
    EXPECT_FALSE(exists("home/Library/Caches/c.cache"));
    EXPECT_EQ(listed(), (std::vector<std::string>{"存档1"}));
}

TEST_F(DataArchives, AMissingLiveFolderIsAnError) {
    // A pointer to member blanks one live folder per pass. With either one empty, save, clear and
    // restore all fail; save reports kNoLiveFolder and leaves the name untouched.
    for (std::string archives::Sandbox::*live :
         {&archives::Sandbox::documents, &archives::Sandbox::library}) {
        archives::Sandbox lacking = sandbox;
        lacking.*live = "";
        files::Error error;
        std::string name;
        EXPECT_FALSE(archives::save(lacking, &name, &error));
        EXPECT_EQ(error.description, fileTexts::kNoLiveFolder);
        EXPECT_TRUE(name.empty());
        EXPECT_FALSE(archives::clear(lacking, &error));
        EXPECT_FALSE(archives::restore(lacking, "存档1", &error));
    }
    // No failed save left an archive behind.
    EXPECT_TRUE(listed().empty());
}

}  // namespace
}  // namespace zn::testing
