#pragma once
// POSIX-level helpers shared by the file operations. On failure errno says why.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace files {

// The path that names the item itself. A trailing slash would make the system follow a final link, so
// that a removal or a change of permissions reached the folder it points at.
std::string itemPath(const std::string& path);

class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { close(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Some file systems report a failed write only here, so writers check it.
    bool close();

private:
    int fd_;
};

// The names in an open folder, without "." and "..", in the order the file system gives them.
std::optional<std::vector<std::string>> readDirectory(int directoryFd);

// The same with what the listing tells of each entry's kind, which spares a look at each entry where the
// file system tells it.
enum class ListedKind { folder, other, unknown };
struct ListedEntry {
    std::string name;
    ListedKind kind;
};
std::optional<std::vector<ListedEntry>> readDirectoryEntries(int directoryFd);

bool writeAll(int fd, std::string_view data);
// Moves up to `count` bytes from `from`'s offset to `to`'s inside the kernel (copy_file_range) and returns
// how many moved. It stops early where the kernel refuses (other file systems, pipes, appending outputs),
// fails or finds the source's end; the caller's buffer then carries on from there and reports any error.
std::uint64_t copyInKernel(int from, int to, std::uint64_t count);
// To the end of `from`, in the kernel where it can.
bool copyData(int from, int to);

}  // namespace files
