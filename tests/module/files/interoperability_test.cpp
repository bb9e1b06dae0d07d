// Archives written here against GNU tar and libarchive's bsdtar, both ways, through the command-line front.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/files_command.h"
#include "tests/module/files/files_fixture.h"

namespace zn::testing {
namespace {

// Every item below `folder`: folders as "/", files as their contents, links as "-> target".
std::map<std::string, std::string> treeOf(const std::string& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string name = std::filesystem::relative(entry.path(), folder).string();
        if (entry.is_symlink()) {
            tree[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            tree[name] = "/";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            tree[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return tree;
}

int filesCommand(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return runFilesCommand(static_cast<int>(argv.size()), argv.data());
}

class Interoperability : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        write("src/Documents/a.txt", "alpha");
        write("src/Documents/empty.bin", "");
        write("src/Documents/blocks.bin", std::string(1024, 'b'));
        write("src/Documents/sub/deeper/odd.txt", std::string(513, 'o'));
        write("src/Documents/名字 with space.txt", "unicode");
        makeFolder("src/Documents/empty-folder");
        // Larger than the writer's buffer, and not a whole number of blocks: the kernel moves its data.
        std::string big(3 * 1024 * 1024 + 5, '\0');
        for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 % 251);
        write("src/Documents/big.bin", big);
    }

    // Runs a shell command line built from fixed words and this test's own paths.
    std::string shell(const std::string& line) {
        std::string output = at("shell-output");
        int status = std::system((line + " > '" + output + "' 2>&1").c_str());
        EXPECT_EQ(status, 0) << line << "\n" << read("shell-output");
        return read("shell-output");
    }
};

TEST_F(Interoperability, PeersListAndExtractWhatThisWrites) {
    ASSERT_EQ(filesCommand({"pack", at("ours.tar"), at("src/Documents")}), 0);
    std::set<std::string> expectedNames;
    for (const auto& [name, contents] : treeOf(at("src"))) expectedNames.insert(name);

    for (const std::string peer : {"tar", "bsdtar"}) {
        std::istringstream listing(shell(peer + " -tf '" + at("ours.tar") + "'"));
        std::set<std::string> names;
        for (std::string line; std::getline(listing, line);) names.insert(line);
        EXPECT_EQ(names, expectedNames) << peer;

        makeFolder("by-" + peer);
        shell(peer + " -xf '" + at("ours.tar") + "' -C '" + at("by-" + peer) + "'");
        EXPECT_EQ(treeOf(at("by-" + peer)), treeOf(at("src"))) << peer;
    }
}

TEST_F(Interoperability, ExtractsWhatGnuTarWritesInEachFormat) {
    for (const std::string format : {"gnu", "ustar", "v7", "pax"}) {
        std::string archive = at(format + ".tar");
        shell("tar --format=" + format + " -cf '" + archive + "' -C '" + at("src") + "' Documents");
        ASSERT_EQ(filesCommand({"unpack", archive, at("out-" + format)}), 0) << format;
        EXPECT_EQ(treeOf(at("out-" + format)), treeOf(at("src"))) << format;
    }
}

TEST_F(Interoperability, OtherEntriesOfGnuTarAreSteppedOver) {
    const std::string longName(120, 'L');
    write("links/plain.txt", "plain");
    link("links/to-plain", "plain.txt");
    write("links/" + longName, "long");
    shell("cd '" + at("links") + "' && tar -cf '" + at("gnu.tar") + "' plain.txt to-plain " + longName);
    shell("tar --format=pax -cf '" + at("pax.tar") + "' -C '" + at("links") + "' plain.txt to-plain");
    for (const char* archive : {"gnu.tar", "pax.tar"}) {
        std::string out = std::string("out-") + archive;
        ASSERT_EQ(filesCommand({"unpack", at(archive), at(out)}), 0) << archive;
        std::map<std::string, std::string> tree = treeOf(at(out));
        EXPECT_EQ(tree.at("plain.txt"), "plain") << archive;
        EXPECT_FALSE(tree.contains("to-plain")) << archive;
        for (const auto& [name, contents] : tree)
            EXPECT_EQ(name.find("@LongLink"), std::string::npos) << archive;
    }
}

// Between two file systems the kernel may refuse to move the data; the buffer carries it then.
TEST_F(Interoperability, PacksAndUnpacksAcrossFileSystems) {
    struct stat scratch {
    }, memory{};
    if (stat(at("").c_str(), &scratch) != 0 || stat("/dev/shm", &memory) != 0 ||
        scratch.st_dev == memory.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    std::string elsewhere = "/dev/shm/zn-interoperability-XXXXXX";
    ASSERT_NE(mkdtemp(elsewhere.data()), nullptr);

    ASSERT_EQ(filesCommand({"pack", elsewhere + "/ours.tar", at("src/Documents")}), 0);
    ASSERT_EQ(filesCommand({"unpack", elsewhere + "/ours.tar", at("back")}), 0);
    ASSERT_EQ(filesCommand({"unpack", elsewhere + "/ours.tar", elsewhere + "/out"}), 0);
    EXPECT_EQ(treeOf(at("back")), treeOf(at("src")));
    EXPECT_EQ(treeOf(elsewhere + "/out"), treeOf(at("src")));
    std::filesystem::remove_all(elsewhere);
}

TEST_F(Interoperability, CommandFailuresPrintTheErrorAndExitNonZero) {
    ::testing::internal::CaptureStderr();
    EXPECT_NE(filesCommand({"unpack", at("missing.tar"), at("out")}), 0);
    EXPECT_NE(filesCommand({"list", at("missing")}), 0);
    EXPECT_NE(filesCommand({"pack"}), 0);
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("无法打开压缩文件"), std::string::npos) << printed;
    EXPECT_NE(printed.find("usage:"), std::string::npos) << printed;

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(filesCommand({"list", at("src/Documents")}), 0);
    std::string listing = ::testing::internal::GetCapturedStdout();
    EXPECT_LT(listing.find("empty-folder"), listing.find("a.txt")) << listing;
}

}  // namespace
}  // namespace zn::testing
