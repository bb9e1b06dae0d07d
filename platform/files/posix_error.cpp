#include "platform/files/posix_error.h"

#include <cerrno>
#include <system_error>

namespace files {
namespace {

int codeFor(int errnum, Access access) {
    if (errnum == ENOTSUP) return kErrorFeatureUnsupported;
    if (access == Access::read) {
        switch (errnum) {
            case ENOENT:
                return kErrorReadNoSuchFile;
            case EACCES:
            case EPERM:
                return kErrorReadNoPermission;
            default:
                return kErrorReadUnknown;
        }
    }
    switch (errnum) {
        case ENOENT:
            return kErrorNoSuchFile;
        case EACCES:
        case EPERM:
        case EROFS:
            return kErrorWriteNoPermission;
        case EEXIST:
            return kErrorWriteFileExists;
        case ENOSPC:
        case EDQUOT:
            return kErrorWriteOutOfSpace;
        default:
            return kErrorWriteUnknown;
    }
}

}  // namespace

bool failWithErrno(Error* slot, int errnum, Access access, std::string_view what, std::string path) {
    return fail(slot, codeFor(errnum, access),
                std::string(what) + ": " + std::generic_category().message(errnum) + ".", std::move(path),
                errnum);
}

std::string quotedPath(std::string_view path) {
    return "“" + std::string(path) + "”";
}

}  // namespace files
