#pragma once
// The runtime's exception, and the guard that keeps one from escaping into the host.
#include <stdexcept>
#include <string>
#include <utility>

namespace objc {

class Exception : public std::exception {
public:
    Exception(std::string name, std::string reason)
        : name_(std::move(name)), reason_(std::move(reason)), what_(name_ + ": " + reason_) {}
    const std::string& name() const { return name_; }
    const std::string& reason() const { return reason_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string name_, reason_, what_;
};

[[noreturn]] void raise(std::string name, std::string reason);

// A send whose C++ signature differs from the method's encoding. Deliberately not an objc::Exception:
// it is a programming error, and guards must not swallow it.
class SignatureMismatch : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Runs `body`; a runtime exception it raises ends it quietly. Returns whether it ran to the end.
template <class F>
bool guard(F&& body) {
    try {
        std::forward<F>(body)();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// Like guard, for a body with a result: `fallback` when it raises.
template <class R, class F>
R guarded(F&& body, R fallback) {
    try {
        return std::forward<F>(body)();
    } catch (const Exception&) {
        return fallback;
    }
}

}  // namespace objc
