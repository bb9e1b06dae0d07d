#pragma once
// POSIX-level helpers shared by the file operations. On failure errno says why.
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

bool writeAll(int fd, std::string_view data);
bool copyData(int from, int to);

}  // namespace files
