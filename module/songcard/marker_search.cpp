/*
 * Builds, from the markers, a skip table over 4096 buckets of 3-byte blocks and lists of candidate
 * markers for the buckets that can end a match. It then slides a window as long as the shortest
 * marker over the text. A non-zero skip moves the window on. A zero skip compares each candidate
 * marker in full from the window's start.
 */
#include "module/songcard/marker_search.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zn::songcard {

std::size_t MarkerSearch::bucketOf(const char* block) {
    const auto byte = [block](std::size_t i) {
        return static_cast<std::size_t>(static_cast<unsigned char>(block[i]));
    };
    // Example: "abc" is bytes 97, 98 and 99. 6208 ^ 784 ^ 99 = 6963, and 6963 % 4096 = 2867.
    return ((byte(0) << 6) ^ (byte(1) << 3) ^ byte(2)) % kBuckets;
}

MarkerSearch::MarkerSearch(std::span<const std::string> markers) : markers_(markers), endingIn_(kBuckets) {
    if (markers.empty()) return;
    shortest_ = std::ranges::min(markers, {}, &std::string::size).size();
    // Candidate indices are stored as single bytes, so more than 255 markers cannot be listed. A
    // marker shorter than one block has no block to hash.
    if (shortest_ < kBlock || markers.size() > 255)
        throw std::invalid_argument("markers unfit for the search");
    // Only the first `shortest_` bytes of each marker steer the skips; a bucket shared by several blocks
    // takes the smallest skip, which is always safe.
    shift_.fill(static_cast<std::uint8_t>(std::min<std::size_t>(shortest_ - kBlock + 1, 255)));
    for (std::size_t index = 0; index < markers.size(); ++index) {
        for (std::size_t end = kBlock; end <= shortest_; ++end) {
            const std::size_t bucket = bucketOf(markers[index].data() + end - kBlock);
            // Example: with shortest_ 5, the default skip is 3. For "hello", "hel" lowers its
            // bucket to 2, "ell" to 1, and "llo" to 0; the last one also lists the marker.
            shift_[bucket] =
                static_cast<std::uint8_t>(std::min<std::size_t>(shift_[bucket], shortest_ - end));
            if (end == shortest_) endingIn_[bucket].push_back(static_cast<std::uint8_t>(index));
        }
    }
}

bool MarkerSearch::foundIn(std::string_view text) const {
    // A search built from no markers, or a text shorter than every marker, never matches.
    if (shortest_ == 0 || text.size() < shortest_) return false;
    const char* const begin = text.data();
    // `end` is one past the window of `shortest_` bytes that may start a marker.
    for (std::size_t end = shortest_; end <= text.size();) {
        const std::size_t bucket = bucketOf(begin + end - kBlock);
        if (const std::size_t skip = shift_[bucket]) {
            end += skip;
            continue;
        }
        const std::size_t start = end - shortest_;
        for (const std::uint8_t index : endingIn_[bucket]) {
            const std::string& marker = markers_[index];
            // The length test keeps memcmp inside the text when a candidate is longer than the
            // window. Example: for "say hello" with shortest_ 5, the window ends move 5, 8, 9, and
            // at 9 "hello" matches from start 4.
            if (marker.size() <= text.size() - start &&
                std::memcmp(begin + start, marker.data(), marker.size()) == 0)
                return true;
        }
        ++end;
    }
    return false;
}

}  // namespace zn::songcard
