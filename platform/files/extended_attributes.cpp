#include "platform/files/extended_attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/posix_error.h"

namespace files {
namespace {

constexpr std::string_view kUserNamespace = "user.";

std::string systemName(const std::string& name) {
    return std::string(kUserNamespace) + name;
}

std::string describe(std::string_view action, const std::string& name, const std::string& path) {
    return "Couldn't " + std::string(action) + " the extended attribute " + quotedPath(name) + " of " +
           quotedPath(path);
}

// ENODATA reads "No data available", which says less than this.
bool failAttribute(Error* error, int errnum, Access access, const std::string& what) {
    if (errnum == ENODATA) {
        return fail(error, access == Access::read ? kErrorReadUnknown : kErrorWriteUnknown,
                    what + ": the item has no such attribute.");
    }
    return failWithErrno(error, errnum, access, what);
}

// Reads a value whose size is asked first. It may grow before it is read; then ask again.
template <class Query>
std::optional<std::string> readSized(Query query) {
    for (;;) {
        ssize_t size = query(nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string data(static_cast<std::size_t>(size), '\0');
        ssize_t got = query(data.data(), data.size());
        if (got >= 0) {
            data.resize(static_cast<std::size_t>(got));
            return data;
        }
        if (errno != ERANGE) return std::nullopt;
    }
}

// The list holds names ending in NUL, of every namespace; only the user's are ours.
std::vector<std::string> userNames(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        std::string_view entry = list.substr(0, list.find('\0'));
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
        if (entry.starts_with(kUserNamespace)) names.emplace_back(entry.substr(kUserNamespace.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool failEmptyName(Error* error, int code, const std::string& what) {
    return fail(error, code, what + ": an attribute needs a name.");
}

}  // namespace

bool setExtendedAttribute(const std::string& path, const std::string& name, std::string_view value,
                          Error* error) {
    const std::string what = describe("set", name, path);
    if (name.empty()) return failEmptyName(error, kErrorWriteUnknown, what);
    return setxattr(path.c_str(), systemName(name).c_str(), value.data(), value.size(), 0) == 0 ||
           failAttribute(error, errno, Access::write, what);
}

std::optional<std::string> extendedAttribute(const std::string& path, const std::string& name, Error* error) {
    const std::string what = describe("read", name, path);
    if (name.empty()) {
        failEmptyName(error, kErrorReadUnknown, what);
        return std::nullopt;
    }
    const std::string attribute = systemName(name);
    std::optional<std::string> value = readSized([&](char* buffer, std::size_t size) {
        return getxattr(path.c_str(), attribute.c_str(), buffer, size);
    });
    if (!value) failAttribute(error, errno, Access::read, what);
    return value;
}

bool removeExtendedAttribute(const std::string& path, const std::string& name, Error* error) {
    const std::string what = describe("remove", name, path);
    if (name.empty()) return failEmptyName(error, kErrorWriteUnknown, what);
    return removexattr(path.c_str(), systemName(name).c_str()) == 0 ||
           failAttribute(error, errno, Access::write, what);
}

std::optional<std::vector<std::string>> extendedAttributeNames(const std::string& path, Error* error) {
    std::optional<std::string> list =
        readSized([&](char* buffer, std::size_t size) { return listxattr(path.c_str(), buffer, size); });
    if (!list) {
        failWithErrno(error, errno, Access::read,
                      "Couldn't list the extended attributes of " + quotedPath(path));
        return std::nullopt;
    }
    return userNames(*list);
}

}  // namespace files
