#pragma once
// Whether a text holds any of a fixed set of markers, found in one pass over the text that skips ahead by
// as much as the markers allow (Wu and Manber's multi-pattern search). Every request of the process is
// tested, so the test must cost little more than reading the address once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zn::songcard {

class MarkerSearch {
public:
    // The markers must outlive the search and none may be shorter than three bytes.
    explicit MarkerSearch(std::span<const std::string> markers);

    bool foundIn(std::string_view text) const;

private:
    static constexpr std::size_t kBlock = 3;
    static constexpr std::size_t kBuckets = 4096;
    static std::size_t bucketOf(const char* block);

    std::span<const std::string> markers_;
    std::size_t shortest_ = 0;
    // How far the window may move when its last block falls in a bucket.
    std::array<std::uint8_t, kBuckets> shift_{};
    // The markers whose first `shortest_` bytes end with a block of the bucket, for buckets of shift 0.
    std::vector<std::vector<std::uint8_t>> endingIn_;
};

}  // namespace zn::songcard
