#include "platform/defaults/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace defaults {
namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder's entry is on the disk too.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool fail(std::string& error, const std::string& what, int code) {
    error = what + ": " + std::strerror(code);
    return false;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
    std::filesystem::path folder = target.parent_path();
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) return fail(error, "cannot make the folder " + folder.string(), made.value());

    std::string temporary = target.string() + ".XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot make a temporary file in " + folder.string(), errno);

    // The first failing step's errno, or 0.
    int code = writeAll(fd, bytes) ? 0 : errno;
    if (code == 0 && ::fsync(fd) != 0) code = errno;
    if (::close(fd) != 0 && code == 0) code = errno;
    if (code == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) code = errno;
    if (code != 0) {
        ::unlink(temporary.c_str());
        return fail(error, "cannot write " + target.string(), code);
    }
    syncFolder(folder);
    return true;
}

}  // namespace defaults
