#include <sys/stat.h>

#include <string>
#include <vector>

#include "module/files/file_texts.h"
#include "tests/module/files/files_fixture.h"
#include "tests/platform/files/file_size_limit.h"

namespace zn::testing {
namespace {

using TarReader = FilesTest;

void expectExtractionFailed(const files::Error& error) {
    EXPECT_EQ(error.domain, "NSCocoaErrorDomain");
    EXPECT_EQ(error.code, files::kErrorReadCorruptFile);
    EXPECT_EQ(error.description, fileTexts::kExtractionFailed);
}

TEST_F(TarReader, UnpacksFilesAndFoldersWhereTheirNamesSay) {
    files::Error error;
    ASSERT_TRUE(unpack({{"top", '5', ""},
                        {"top/a.txt", '0', std::string(513, 'a')},
                        {"a\\b", '0', "backslash"},
                        {"./dot", '\0', "dot"},
                        {".", '5', ""},
                        {"deep/er/c.txt", '0', ""}},
                       &error))
        << error.description;
    EXPECT_EQ(read("out/top/a.txt"), std::string(513, 'a'));
    EXPECT_EQ(read("out/a/b"), "backslash");
    EXPECT_EQ(read("out/dot"), "dot");
    EXPECT_TRUE(exists("out/deep/er/c.txt"));
    EXPECT_EQ(read("out/deep/er/c.txt"), "");
}

TEST_F(TarReader, RefusedNamesFailAndKeepWhatCameBefore) {
    for (const char* refused : {"../x", "/etc/x", "a/../../x", "~/x", "   "}) {
        files::Error error;
        EXPECT_FALSE(unpack(
            {{"before.txt", '0', "kept"}, {refused, '0', "evil"}, {"after.txt", '0', "never"}}, &error))
            << refused;
        expectExtractionFailed(error);
        EXPECT_EQ(read("out/before.txt"), "kept") << refused;
        EXPECT_FALSE(exists("out/after.txt")) << refused;
        EXPECT_FALSE(exists("x")) << refused;
    }
}

TEST_F(TarReader, EndsAtTheEndBlocksOrAtTheEndOfTheData) {
    ASSERT_TRUE(unpack({{"a.txt", '0', "no end blocks"}}, nullptr, false));
    EXPECT_EQ(read("out/a.txt"), "no end blocks");

    std::string bytes = archiveBytes({{"first.txt", '0', "1"}}) + archiveBytes({{"after-end.txt", '0', "2"}});
    write("in.tar", bytes);
    ASSERT_TRUE(core().extractTarAtPath(at("in.tar"), at("out2")));
    EXPECT_TRUE(exists("out2/first.txt"));
    EXPECT_FALSE(exists("out2/after-end.txt"));
}

TEST_F(TarReader, ANameThatIsNotTextEndsTheArchive) {
    std::string bytes =
        archiveBytes({{"ok.txt", '0', "ok"}, {"\xff\xfe", '0', "x"}, {"later.txt", '0', "y"}});
    write("in.tar", bytes);
    ASSERT_TRUE(core().extractTarAtPath(at("in.tar"), at("out")));
    EXPECT_TRUE(exists("out/ok.txt"));
    EXPECT_FALSE(exists("out/later.txt"));
}

TEST_F(TarReader, AnArchiveCutInsideDataFailsAndKeepsThePartlyWrittenFile) {
    std::string bytes = archiveBytes({{"cut.txt", '0', std::string(3000, 'c')}}, false);
    write("in.tar", bytes.substr(0, 512 + 1000));
    files::Error error;
    EXPECT_FALSE(core().extractTarAtPath(at("in.tar"), at("out"), &error));
    expectExtractionFailed(error);
    EXPECT_EQ(read("out/cut.txt"), std::string(1000, 'c'));
}

TEST_F(TarReader, AWrongChecksumIsAcceptedAndOtherEntriesAreSteppedOver) {
    std::string bytes = archiveBytes({{"link", '2', ""},
                                      {"longname", 'L', std::string(700, 'n')},
                                      {"pax", 'x', "30 path=whatever\n"},
                                      {"wrong-sum.txt", '0', "fine"}});
    std::size_t header = bytes.rfind("wrong-sum.txt");
    bytes[header + tar::kChecksumOffset] = '7';
    write("in.tar", bytes);
    ASSERT_TRUE(core().extractTarAtPath(at("in.tar"), at("out")));
    EXPECT_EQ(read("out/wrong-sum.txt"), "fine");
    for (const char* skipped : {"out/link", "out/longname", "out/pax"})
        EXPECT_FALSE(exists(skipped)) << skipped;
}

TEST_F(TarReader, NeverWritesThroughALink) {
    makeFolder("outside");
    write("outside/victim.txt", "untouched");
    struct Case {
        const char* what;
        const char* linkAt;
        std::string linkTo;
        std::vector<TarEntry> entries;
    } cases[] = {
        {"a linked parent folder", "out/dir", at("outside"), {{"dir/victim.txt", '0', "evil"}}},
        {"a linked deeper folder", "out/a/dir", at("outside"), {{"a/dir/new.txt", '0', "evil"}}},
        {"a link at the file's place", "out/file.txt", at("outside/victim.txt"), {{"file.txt", '0', "evil"}}},
        {"a dangling link at the file's place",
         "out/new.txt",
         at("outside/created.txt"),
         {{"new.txt", '0', "evil"}}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(at("out"));
        makeFolder("out/a");
        link(c.linkAt, c.linkTo);
        files::Error error;
        EXPECT_FALSE(unpack(c.entries, &error)) << c.what;
        expectExtractionFailed(error);
        EXPECT_EQ(read("outside/victim.txt"), "untouched") << c.what;
        EXPECT_FALSE(exists("outside/new.txt")) << c.what;
        EXPECT_FALSE(exists("outside/created.txt")) << c.what;
    }
}

TEST_F(TarReader, NeverUnpacksOverTheArchiveItself) {
    write("out/in.tar", archiveBytes({{"in.tar", '0', "overwrite"}, {"next.txt", '0', "next"}}));
    files::Error error;
    EXPECT_FALSE(core().extractTarAtPath(at("out/in.tar"), at("out"), &error));
    expectExtractionFailed(error);
    EXPECT_EQ(read("out/in.tar").size(), 3u * 1024);
}

TEST_F(TarReader, AnExistingFileIsReplacedAndAFolderInTheWayFails) {
    write("out/a.txt", "much longer old contents");
    ASSERT_TRUE(unpack({{"a.txt", '0', "new"}}));
    EXPECT_EQ(read("out/a.txt"), "new");

    makeFolder("out/taken");
    files::Error error;
    EXPECT_FALSE(unpack({{"taken", '0', "x"}}, &error));
    expectExtractionFailed(error);
}

// A folder entry whose place is taken is skipped, and the extraction goes on; a link there is never
// followed.
TEST_F(TarReader, AFolderEntryThatCannotBeMadeIsSkipped) {
    makeFolder("outside");
    write("out/taken", "a file");
    link("out/dir", at("outside"));
    ASSERT_TRUE(
        unpack({{"taken", '5', ""}, {"dir", '5', ""}, {"dir/sub", '5', ""}, {"next.txt", '0', "next"}}));
    EXPECT_EQ(read("out/taken"), "a file");
    EXPECT_FALSE(exists("outside/sub")) << "nothing made through the link";
    EXPECT_EQ(read("out/next.txt"), "next");
}

TEST_F(TarReader, APipeGivenAsTheArchiveIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(at("pipe.tar").c_str(), 0666), 0);
    makeFolder("data");
    for (const char* archive : {"pipe.tar", "data"}) {
        files::Error error;
        EXPECT_FALSE(core().extractTarAtPath(at(archive), at("out"), &error)) << archive;
        EXPECT_EQ(error.code, files::kErrorReadNoSuchFile) << archive;
        EXPECT_EQ(error.description, fileTexts::kCannotOpenArchive) << archive;
        EXPECT_EQ(error.path, at(archive));
    }
}

TEST_F(TarReader, AFullDiskFailsTheExtraction) {
    write("in.tar", archiveBytes({{"big.bin", '0', std::string(64 * 1024, 'x')}}));
    files::Error error;
    {
        files::testing::FileSizeLimit limit(4096);
        EXPECT_FALSE(core().extractTarAtPath(at("in.tar"), at("out"), &error));
    }
    expectExtractionFailed(error);
    EXPECT_EQ(error.path, at("out/big.bin"));
}

TEST_F(TarReader, AMissingArchiveCannotBeOpened) {
    files::Error error;
    EXPECT_FALSE(core().extractTarAtPath(at("missing.tar"), at("out"), &error));
    EXPECT_EQ(error.code, files::kErrorReadNoSuchFile);
    EXPECT_EQ(error.description, fileTexts::kCannotOpenArchive);
}

}  // namespace
}  // namespace zn::testing
