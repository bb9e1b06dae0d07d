#pragma once
// A stream of bytes into a file: made for a path, opened, written, closed. The least the platform's output
// stream does, for callers that hand a stream to code that writes into it.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/objc/runtime.h"

enum class NSStreamStatus : unsigned long {
    notOpen = 0,
    opening,
    open,
    reading,
    writing,
    atEnd,
    closed,
    error
};

class NSOutputStream : public objc::Object {
public:
    static objc::Class staticClass();
    // outputStreamToFileAtPath:append:; the file is created (or emptied unless `append`) when the stream
    // opens.
    static objc::Ref<NSOutputStream> toFile(std::string_view path, bool append);
    ~NSOutputStream() override;

    void open();
    void close();
    // Bytes written, or -1 when the stream is not open or the write fails (the stream is then in error).
    long write(std::span<const unsigned char> bytes);
    NSStreamStatus status() const { return status_; }
    int streamErrorCode() const { return errno_; }  // the errno of the failure, 0 when none
    // The open file, for code that writes in bulk; -1 unless open. The stream keeps it.
    int fileDescriptor() const { return status_ == NSStreamStatus::open ? fd_ : -1; }

private:
    friend struct NSOutputStreamMethods;
    std::string path_;
    bool append_ = false;
    int fd_ = -1;
    int errno_ = 0;
    NSStreamStatus status_ = NSStreamStatus::notOpen;
};
