#pragma once
// What a reader or writer yields: the value, or why there is none.
#include <string>
#include <utility>

namespace formats {

template <class T>
struct Result {
    T value{};
    std::string error;  // empty on success

    static Result success(T v) { return {std::move(v), {}}; }
    static Result failure(std::string why) { return {T{}, std::move(why)}; }
    explicit operator bool() const { return error.empty(); }
};

}  // namespace formats
