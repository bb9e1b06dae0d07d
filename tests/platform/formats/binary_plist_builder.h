#pragma once
// Binary property lists made by hand, for shapes no writer produces: shared, cyclic or absurdly deep object
// graphs, and objects of kinds the value objects do not have.
#include <cstdint>
#include <string>
#include <vector>

namespace formats::testing {

class BinaryPlistBuilder {
public:
    // Adds an object given in its encoded form; returns its index, which references use.
    std::uint32_t add(std::string encoded) {
        objects_.push_back(std::move(encoded));
        return static_cast<std::uint32_t>(objects_.size() - 1);
    }

    static std::string array(const std::vector<std::uint32_t>& references) {
        std::string encoded = withCount(0xA, references.size());
        for (std::uint32_t reference : references) encoded += bigEndian(reference, kReferenceWidth);
        return encoded;
    }
    static std::string dictionary(const std::vector<std::uint32_t>& keys,
                                  const std::vector<std::uint32_t>& values) {
        std::string encoded = withCount(0xD, keys.size());
        for (const auto* references : {&keys, &values})
            for (std::uint32_t reference : *references) encoded += bigEndian(reference, kReferenceWidth);
        return encoded;
    }
    static std::string ascii(const std::string& text) { return withCount(0x5, text.size()) + text; }
    static std::string uid(std::uint8_t value) { return std::string{'\x80', static_cast<char>(value)}; }

    std::string bytes(std::uint32_t top = 0) const {
        std::string out = "bplist00";
        std::string offsets;
        for (const std::string& object : objects_) {
            offsets += bigEndian(out.size(), kOffsetWidth);
            out += object;
        }
        std::uint64_t tableOffset = out.size();
        out += offsets;
        out += std::string(6, '\0');
        out += static_cast<char>(kOffsetWidth);
        out += static_cast<char>(kReferenceWidth);
        out += bigEndian(objects_.size(), 8) + bigEndian(top, 8) + bigEndian(tableOffset, 8);
        return out;
    }

private:
    static constexpr int kOffsetWidth = 4;
    static constexpr int kReferenceWidth = 4;

    static std::string bigEndian(std::uint64_t value, int width) {
        std::string out;
        for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
            out += static_cast<char>(value >> shift & 0xFF);
        return out;
    }

    static std::string withCount(unsigned kind, std::size_t count) {
        if (count < 15) return std::string(1, static_cast<char>(kind << 4 | count));
        return std::string{static_cast<char>(kind << 4 | 0xF), '\x12'} + bigEndian(count, 4);
    }

    std::vector<std::string> objects_;
};

}  // namespace formats::testing
