/*
 * Exercises the archive writer end to end: each test builds files, folders, links or special files
 * in the scratch folder, calls createTarAtPath, then reads the archive back through entriesOf and
 * checks names, types, sizes, checksums and times. Failing cases go through expectPackingFailed,
 * which pins the error's domain, code, text, item path and system code. The last test drives the
 * stream-level selectors through the runtime in the order a caller must use them: open the stream,
 * add entries, write the end block, close.
 */
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "module/files/file_texts.h"
#include "platform/device/device_clock.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nsoutput_stream.h"
#include "tests/module/files/files_fixture.h"

namespace zn::testing {
namespace {

using TarWriter = FilesTest;

// The headers of an archive in order, each with the data that follows it.
std::vector<std::pair<tar::Block, std::string>> entriesOf(const std::string& bytes) {
    // Walks header by header and stops at the first header whose first byte is zero, which is
    // where the end blocks begin, or when less than a whole block remains.
    std::vector<std::pair<tar::Block, std::string>> entries;
    for (std::size_t at = 0; at + tar::kBlockSize <= bytes.size() && bytes[at] != '\0';) {
        tar::Block header;
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), tar::kBlockSize, header.begin());
        // The size decides both how much data belongs to this entry and how far to jump to the
        // next header.
        std::size_t size = tar::parseSize(header);
        entries.emplace_back(header, bytes.substr(at + tar::kBlockSize, size));
        // Data is padded up to a whole block: for 513 bytes, (513 + 511) / 512 * 512 = 1024, so
        // the next header is 1536 bytes on; a size of zero jumps only the header.
        at += tar::kBlockSize + (size + tar::kBlockSize - 1) / tar::kBlockSize * tar::kBlockSize;
    }
    return entries;
}

// The user reads only that packing failed; which item and which system error go into the detail.
void expectPackingFailed(const files::Error& error, const std::string& path, int posixCode) {
    EXPECT_EQ(error.domain, "NSCocoaErrorDomain");
    EXPECT_EQ(error.code, files::kErrorWriteUnknown);
    EXPECT_EQ(error.description, fileTexts::kPackingFailed);
    EXPECT_EQ(error.path, path);
    EXPECT_EQ(error.posixCode, posixCode);
}

// Every size is whole blocks plus 1024 zero bytes at the end: 513 bytes is 512 header + 1024 data
// + 1024 end = 2560, exactly 512 is 2048, a folder or empty file is a header alone, 1536.
TEST_F(TarWriter, ArchiveSizesFollowTheBlocks) {
    struct Case {
        const char* what;
        std::vector<std::string> sizes;  // files to make, by size; "/" makes an empty folder
        std::size_t archiveSize;
    } cases[] = {
        {"empty folder", {"/"}, 1536}, {"empty file", {"0"}, 1536},    {"513 bytes", {"513"}, 2560},
        {"512 bytes", {"512"}, 2048},  {"nothing existing", {}, 1024},
    };
    for (const Case& c : cases) {
        // Each case packs its own folder so the archives and items of earlier cases never mix in.
        std::string folder = at(c.what);
        makeFolder(c.what);
        // Every case also names a path that does not exist; the packing still succeeds and leaves
        // it out, so the "nothing existing" case holds only the end blocks.
        std::vector<std::string> paths = {folder + "/missing"};
        for (const std::string& size : c.sizes) {
            std::string item = folder + "/item";
            if (size == "/") {
                makeFolder(std::string(c.what) + "/item");
            } else {
                write(std::string(c.what) + "/item", std::string(std::stoul(size), 'x'));
            }
            paths.push_back(item);
        }
        files::Error error;
        ASSERT_TRUE(core().createTarAtPath(folder + ".tar", paths, &error)) << error.description;
        std::string bytes = read(std::string(c.what) + ".tar");
        EXPECT_EQ(bytes.size(), c.archiveSize) << c.what;
        // The last 1024 bytes must be zero: the two end blocks that entriesOf stops at.
        EXPECT_EQ(bytes.substr(bytes.size() - 1024), std::string(1024, '\0')) << c.what;
    }
}

TEST_F(TarWriter, PacksAFolderUnderItsOwnNameWithEveryChecksumRight) {
    write("s/Documents/a.txt", std::string(513, 'a'));
    write("s/Documents/sub/b.txt", "b");
    makeFolder("s/Documents/empty");
    ASSERT_TRUE(core().createTarAtPath(at("pack.tar"), {at("s/Documents")}));

    std::map<std::string, std::pair<char, std::string>> found;
    for (const auto& [header, data] : entriesOf(read("pack.tar"))) {
        // The checksum field is eight bytes starting at kChecksumOffset.
        std::string checksum(header.begin() + tar::kChecksumOffset,
                             header.begin() + tar::kChecksumOffset + 8);
        // Six octal digits come first, and the seventh byte is the first that is not one.
        EXPECT_EQ(checksum.find_first_not_of("01234567"), 6u) << checksum;
        EXPECT_EQ(checksum.substr(6), std::string(" \0", 2));
        // The octal value must equal what calculateChecksum computes over the header, so no entry
        // carries a stale sum.
        EXPECT_EQ(std::stoul(checksum.substr(0, 6), nullptr, 8), tar::calculateChecksum(header));
        // Names are kept relative to the packed folder's parent, so "s/Documents" is stored as
        // "Documents"; type '5' is a folder and '0' a file.
        found[tar::parseString(header, 0, 100)] = {static_cast<char>(header[tar::kTypeOffset]), data};
    }
    std::map<std::string, std::pair<char, std::string>> expected = {
        {"Documents", {'5', ""}},       {"Documents/a.txt", {'0', std::string(513, 'a')}},
        {"Documents/sub", {'5', ""}},   {"Documents/sub/b.txt", {'0', "b"}},
        {"Documents/empty", {'5', ""}},
    };
    EXPECT_EQ(found, expected);
}

// A folder is stamped with the time of writing by the device's clock, which runs with the platform clock; a
// file keeps its own modification time.
TEST_F(TarWriter, FoldersTakeTheDeviceClocksTimeAndFilesTheirOwn) {
    // With the virtual clock, time moves only when the test advances it, so the folder's stamp is
    // exact.
    dispatch::useVirtualClock();
    device::setNow(1767571200.75);  // 2026-01-05 00:00:00.75 UTC
    write("t/a.txt", "a");
    // The access time is left as it was and the modification time set to 1000000000 seconds, far
    // from the clock's now.
    const timespec fileTimes[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, at("t/a.txt").c_str(), fileTimes, 0), 0);
    // Thirty seconds later, the folder is stamped 1767571230: the set time plus 30 with the
    // fraction dropped.
    dispatch::advance(30);
    ASSERT_TRUE(core().createTarAtPath(at("t.tar"), {at("t")}));

    std::map<std::string, long long> times;
    for (const auto& [header, data] : entriesOf(read("t.tar"))) {
        // The modification time is the eleven octal digits at offset 136.
        std::string field(header.begin() + 136, header.begin() + 147);
        times[tar::parseString(header, 0, 100)] = std::stoll(field, nullptr, 8);
    }
    EXPECT_EQ(times, (std::map<std::string, long long>{{"t", 1767571230}, {"t/a.txt", 1000000000}}));
}

// A link to a file packs as a file with the target's data, a link to a folder as a folder with its
// contents under the link's name, and a link to nothing is skipped without failing the packing.
TEST_F(TarWriter, LinksAreFollowedAndDanglingOnesLeftOut) {
    write("data/real.txt", "real");
    makeFolder("data/folder");
    write("data/folder/inner.txt", "inner");
    makeFolder("p");
    link("p/file-link", at("data/real.txt"));
    link("p/folder-link", at("data/folder"));
    link("p/dangling", at("nowhere"));
    ASSERT_TRUE(core().createTarAtPath(at("p.tar"), {at("p")}));

    std::map<std::string, std::string> found;
    for (const auto& [header, data] : entriesOf(read("p.tar")))
        found[tar::parseString(header, 0, 100)] = data;
    std::map<std::string, std::string> expected = {
        {"p", ""}, {"p/file-link", "real"}, {"p/folder-link", ""}, {"p/folder-link/inner.txt", "inner"}};
    EXPECT_EQ(found, expected);
}

// Following links would otherwise walk p, p/sub, p/sub/up back to p without end; the error names
// the link that closed the circle.
TEST_F(TarWriter, ALinkBackIntoThePackedTreeFailsInsteadOfLooping) {
    makeFolder("p/sub");
    link("p/sub/up", at("p"));
    files::Error error;
    EXPECT_FALSE(core().createTarAtPath(at("p.tar"), {at("p")}, &error));
    expectPackingFailed(error, at("p/sub/up"), ELOOP);
}

// The archive name would be "p/" plus 100 characters, 102 bytes, more than the 100-byte name field
// holds.
TEST_F(TarWriter, ItemsTheHeaderCannotDescribeFailThePackingByName) {
    const std::string longName(100, 'n');
    write("p/" + longName, "x");
    files::Error error;
    EXPECT_FALSE(core().createTarAtPath(at("long.tar"), {at("p")}, &error));
    expectPackingFailed(error, at("p/" + longName), ENAMETOOLONG);
    // Not even the first 99 characters appear, so the item is refused rather than stored under a
    // cut name.
    EXPECT_EQ(read("long.tar").find(longName.substr(0, 99)), std::string::npos);  // no cut name written

    write("big", "");
    // 8 << 30 is 2^33, which equals 8^11, one more than the largest eleven-digit octal number.
    ASSERT_EQ(truncate(at("big").c_str(), 8LL << 30), 0);  // sparse: nothing is really stored
    EXPECT_FALSE(core().createTarAtPath(at("big.tar"), {at("big")}, &error));
    expectPackingFailed(error, at("big"), EFBIG);
}

// A 99-byte name at the top of the archive is the longest that passes, one byte below the case
// that fails.
TEST_F(TarWriter, NinetyNineBytesStillFit) {
    const std::string name(99, 'n');
    write(name, "x");
    ASSERT_TRUE(core().createTarAtPath(at("fit.tar"), {at(name)}));
    EXPECT_EQ(tar::parseString(entriesOf(read("fit.tar")).at(0).first, 0, 100), name);
}

// The archive is created inside the folder being packed, yet only the folder and a.txt are listed.
TEST_F(TarWriter, TheArchiveIsLeftOutOfItsOwnInput) {
    write("p/a.txt", "a");
    ASSERT_TRUE(core().createTarAtPath(at("p/self.tar"), {at("p")}));
    std::vector<std::string> names;
    for (const auto& [header, data] : entriesOf(read("p/self.tar")))
        names.push_back(tar::parseString(header, 0, 100));
    EXPECT_EQ(names, (std::vector<std::string>{"p", "p/a.txt"}));
}

// An existing file at the archive's place is written over in place; nothing of its longer old contents stays
// behind the new archive's end, whether the packing succeeds or fails.
TEST_F(TarWriter, AnOlderLongerFileLeavesNothingBehindTheNewArchive) {
    write("p/a.txt", "a");
    write("q/" + std::string(100, 'n'), "x");  // a name the header cannot hold
    // "p" packs well and "q" fails on its long name; both start from the same 64 KiB of old bytes.
    for (const char* packed : {"p", "q"}) {
        const std::string old(64 * 1024, 'O');
        write("over.tar", old);
        const bool packedWell = core().createTarAtPath(at("over.tar"), {at(packed)});
        EXPECT_EQ(packedWell, packed == std::string("p"));
        const std::string bytes = read("over.tar");
        EXPECT_LT(bytes.size(), old.size()) << packed;
        EXPECT_EQ(bytes.find('O'), std::string::npos) << packed;
        if (packedWell) {
            // Folder header, file header and one data block make three blocks, then 1024 end
            // bytes: 2560.
            EXPECT_EQ(bytes.size(), 3u * tar::kBlockSize + 1024);
            EXPECT_EQ(entriesOf(bytes).size(), 2u);
        }
    }
}

TEST_F(TarWriter, AnArchiveThatCannotBeCreatedFails) {
    files::Error error;
    // The archive's parent folder is missing, so creating fails before any packing, with the
    // system's ENOENT passed on.
    EXPECT_FALSE(core().createTarAtPath(at("missing/x.tar"), {}, &error));
    EXPECT_EQ(error.code, files::kErrorWriteUnknown);
    EXPECT_EQ(error.description, fileTexts::kCannotCreateArchive);
    EXPECT_EQ(error.path, at("missing/x.tar"));
    EXPECT_EQ(error.posixCode, ENOENT);
}

// A link at the archive's place is never written through, and a pipe there never makes packing wait.
TEST_F(TarWriter, TheArchivePathIsNeverALinksTargetOrAPipe) {
    write("victim.txt", "untouched");
    link("through-link.tar", at("victim.txt"));
    // Opening a pipe for writing waits for a reader; the test returning at all shows the writer
    // refused it instead.
    ASSERT_EQ(mkfifo(at("pipe.tar").c_str(), 0666), 0);
    write("p/a.txt", "a");
    for (const char* archive : {"through-link.tar", "pipe.tar"}) {
        files::Error error;
        EXPECT_FALSE(core().createTarAtPath(at(archive), {at("p")}, &error)) << archive;
        EXPECT_EQ(error.code, files::kErrorWriteUnknown) << archive;
        EXPECT_EQ(error.description, fileTexts::kCannotCreateArchive) << archive;
    }
    // The file behind the link keeps its bytes, so the failure came before anything was written
    // through the link.
    EXPECT_EQ(read("victim.txt"), "untouched");
}

// Sockets, pipes and devices (here reached through a link) hold no data a person would pack.
TEST_F(TarWriter, SocketsPipesAndDevicesAreLeftOut) {
    write("p/a.txt", "a");
    ASSERT_EQ(mkfifo(at("p/pipe").c_str(), 0666), 0);
    int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = at("p/socket");
    // The path must fit in sun_path with room to spare; the zeroed address then leaves the copied
    // path ending in a zero byte.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    link("p/device", "/dev/null");

    ASSERT_TRUE(core().createTarAtPath(at("p.tar"), {at("p")}));
    // The socket stays bound until after packing, so its file exists while the folder is walked.
    close(socketFd);
    std::vector<std::string> names;
    for (const auto& [header, data] : entriesOf(read("p.tar")))
        names.push_back(tar::parseString(header, 0, 100));
    EXPECT_EQ(names, (std::vector<std::string>{"p", "p/a.txt"}));
}

// The stream-level steps through the runtime, into a stream a caller opened: the pieces of an archive.
TEST_F(TarWriter, StreamStepsWriteIntoACallersStream) {
    write("p/sub/b.txt", "bee");
    write("c.txt", "sea");
    // The tools are reached by class name and the shared selector, as a caller of the runtime
    // would reach them.
    objc::Ref<> tools = objc::send<objc::Ref<>()>(objc::getClass("ZNFileManagerCore"), "shared");
    auto stream = NSOutputStream::toFile(at("parts.tar"), false);
    // The base path is the scratch folder itself, so entries are named relative to it, as "p" and
    // "c.txt".
    auto base = NSString::make(at(""));
    // Adding to a stream that has not been opened fails.
    EXPECT_FALSE(
        objc::send<bool(objc::id, objc::id, objc::id)>(tools, "addFileToTar:filePath:basePath:", stream.get(),
                                                       NSString::make(at("c.txt")).get(), base.get()))
        << "not open yet";
    stream->open();
    // Adding a folder writes the folder and everything under it: p, p/sub and p/sub/b.txt.
    EXPECT_TRUE(objc::send<bool(objc::id, objc::id, objc::id)>(
        tools, "addDirectoryToTar:path:basePath:", stream.get(), NSString::make(at("p")).get(), base.get()));
    EXPECT_TRUE(
        objc::send<bool(objc::id, objc::id, objc::id)>(tools, "addFileToTar:filePath:basePath:", stream.get(),
                                                       NSString::make(at("c.txt")).get(), base.get()));
    EXPECT_FALSE(objc::send<bool(objc::id, objc::id, objc::id)>(
        tools, "addFileToTar:filePath:basePath:", stream.get(), NSNumber::integer(1).get(), base.get()))
        << "a path of the wrong kind does nothing";
    // Without this step the archive would lack its closing 1024 zero bytes, which the checks below
    // look for.
    objc::send<void(objc::id)>(tools, "writeEndBlock:", stream.get());
    stream->close();

    std::map<std::string, std::string> found;
    for (const auto& [header, data] : entriesOf(read("parts.tar")))
        found[tar::parseString(header, 0, 100)] = data;
    EXPECT_EQ(found, (std::map<std::string, std::string>{
                         {"p", ""}, {"p/sub", ""}, {"p/sub/b.txt", "bee"}, {"c.txt", "sea"}}));
    EXPECT_EQ(read("parts.tar").size() % tar::kBlockSize, 0u);
    EXPECT_EQ(read("parts.tar").substr(read("parts.tar").size() - 1024), std::string(1024, '\0'));

    auto block = NSMutableData::make(tar::kBlockSize);
    // Offset 100 with room for 8: the seven characters are written and the eighth byte stays zero.
    objc::send<void(objc::id, objc::id, unsigned long, unsigned long)>(
        tools, "writeString:toBlock:offset:maxLength:", NSString::make("0000777").get(), block.get(), 100ul,
        8ul);
    // Only four bytes remain after offset 508, so just "far " is written although maxLength allows
    // 100; the limit is the tighter of the two.
    objc::send<void(objc::id, objc::id, unsigned long, unsigned long)>(
        tools, "writeString:toBlock:offset:maxLength:", NSString::make("far too long").get(), block.get(),
        508ul, 100ul);
    EXPECT_EQ(block->view().substr(100, 8), std::string("0000777\0", 8));
    EXPECT_EQ(block->view().substr(508), "far ") << "never past the block";
    EXPECT_EQ(block->length(), tar::kBlockSize);
}

}  // namespace
}  // namespace zn::testing
