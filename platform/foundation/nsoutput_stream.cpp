#include "platform/foundation/nsoutput_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/foundation/nsstring.h"

struct NSOutputStreamMethods {
    static NSOutputStream* stream(objc::Object* self) { return static_cast<NSOutputStream*>(self); }

    static objc::Ref<> toFileAtPath(objc::Object*, objc::SEL, objc::Object* path, bool append) {
        auto text = stringValue(path);
        return text ? NSOutputStream::toFile(*text, append) : nullptr;
    }
    static void open(objc::Object* self, objc::SEL) { stream(self)->open(); }
    static void close(objc::Object* self, objc::SEL) { stream(self)->close(); }
    static long write(objc::Object* self, objc::SEL, const unsigned char* bytes, unsigned long length) {
        if (!bytes) return -1;
        return stream(self)->write({bytes, length});
    }
    static unsigned long streamStatus(objc::Object* self, objc::SEL) {
        return static_cast<unsigned long>(stream(self)->status());
    }
    static bool hasSpaceAvailable(objc::Object* self, objc::SEL) {
        return stream(self)->status() == NSStreamStatus::open;
    }

    static objc::Class define() {
        return objc::ClassBuilder<NSOutputStream>("NSOutputStream", objc::rootClass())
            .classMethod("outputStreamToFileAtPath:append:", toFileAtPath)
            .method("open", open)
            .method("close", close)
            .method("write:maxLength:", write)
            .method("streamStatus", streamStatus)
            .method("hasSpaceAvailable", hasSpaceAvailable)
            .get();
    }
};

objc::Class NSOutputStream::staticClass() {
    static const objc::Class cls = NSOutputStreamMethods::define();
    return cls;
}

objc::Ref<NSOutputStream> NSOutputStream::toFile(std::string_view path, bool append) {
    auto made = objc::cast<NSOutputStream>(staticClass()->createInstance());
    made->path_ = std::string(path);
    made->append_ = append;
    return made;
}

NSOutputStream::~NSOutputStream() {
    close();
}

void NSOutputStream::open() {
    if (status_ != NSStreamStatus::notOpen) return;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append_ ? O_APPEND : O_TRUNC), 0666);
    if (fd_ < 0) {
        errno_ = errno;
        status_ = NSStreamStatus::error;
        return;
    }
    status_ = NSStreamStatus::open;
}

void NSOutputStream::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (status_ == NSStreamStatus::open) status_ = NSStreamStatus::closed;
}

long NSOutputStream::write(std::span<const unsigned char> bytes) {
    if (status_ != NSStreamStatus::open) return -1;
    for (;;) {
        ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written >= 0) return written;
        if (errno == EINTR) continue;
        errno_ = errno;
        status_ = NSStreamStatus::error;
        return -1;
    }
}

namespace {
[[maybe_unused]] const objc::Class registered = NSOutputStream::staticClass();
}  // namespace
