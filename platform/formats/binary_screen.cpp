// Walks the object graph of a binary property list ("bplist00") through its trailer and offset table,
// following only container references: the depth a reader would recurse to and the values it would build. A
// reference cycle shows up as unbounded depth, so it is refused like any too-deep list.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/formats/property_list_screen.h"

namespace formats {
namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

std::uint64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Writers pick the fewest bytes that hold the largest offset or reference: libplist uses 3 as well.
bool isValidWidth(std::uint64_t width) {
    return width >= 1 && width <= 8;
}

// Data, strings and containers keep a count in their marker; the other kinds keep a size or a value there.
bool hasCount(unsigned kind) {
    return (kind >= 0x4 && kind <= 0x6) || (kind >= 0xA && kind <= 0xD);
}

class BinaryGraph {
public:
    explicit BinaryGraph(std::string_view bytes) : bytes_(bytes) {}

    std::string readTrailer() {
        if (bytes_.size() < kHeaderSize + kTrailerSize) return "the binary property list is truncated";
        std::size_t trailer = bytes_.size() - kTrailerSize;
        offsetWidth_ = bigEndian(bytes_, trailer + 6, 1);
        refWidth_ = bigEndian(bytes_, trailer + 7, 1);
        objectCount_ = bigEndian(bytes_, trailer + 8, 8);
        top_ = bigEndian(bytes_, trailer + 16, 8);
        tableOffset_ = bigEndian(bytes_, trailer + 24, 8);
        bool valid = isValidWidth(offsetWidth_) && isValidWidth(refWidth_) && tableOffset_ >= kHeaderSize &&
                     tableOffset_ <= trailer && objectCount_ <= (trailer - tableOffset_) / offsetWidth_ &&
                     top_ < objectCount_;
        return valid ? std::string() : "the binary property list has a malformed trailer";
    }

    std::uint64_t top() const { return top_; }

    enum class Kind { leaf, container, malformed };

    // What object `index` is; the references a container holds go to `out`.
    Kind inspect(std::uint64_t index, std::vector<std::uint64_t>& out) const {
        out.clear();
        Object object = at(index);
        if (!object.valid) return Kind::malformed;
        bool isDictionary = object.kind == 0xD;
        if (object.kind != 0xA && object.kind != 0xB && object.kind != 0xC && !isDictionary)
            return Kind::leaf;
        std::uint64_t refCount = isDictionary ? 2 * object.count : object.count;
        if (object.count > tableOffset_ || object.contents + refCount * refWidth_ > tableOffset_)
            return Kind::malformed;
        for (std::uint64_t i = 0; i < refCount; ++i) {
            std::uint64_t child = bigEndian(bytes_, object.contents + i * refWidth_, refWidth_);
            if (child >= objectCount_ || (isDictionary && i < object.count && isKeyWithNul(child)))
                return Kind::malformed;
            out.push_back(child);
        }
        return Kind::container;
    }

private:
    // An object's marker nibble, its count (elements, or characters of a string) and where its contents
    // start.
    struct Object {
        bool valid = false;
        unsigned kind = 0;
        std::uint64_t count = 0;
        std::uint64_t contents = 0;
    };

    Object at(std::uint64_t index) const {
        Object object;
        std::uint64_t offset = bigEndian(bytes_, tableOffset_ + index * offsetWidth_, offsetWidth_);
        if (offset < kHeaderSize || offset >= tableOffset_) return object;
        unsigned marker = static_cast<unsigned char>(bytes_[offset]);
        object.kind = marker >> 4;
        object.count = marker & 0xF;
        object.contents = offset + 1;
        if (object.count == 0xF && hasCount(object.kind)) {  // the count follows as an integer object
            if (object.contents >= tableOffset_) return object;
            unsigned sizeMarker = static_cast<unsigned char>(bytes_[object.contents]);
            std::uint64_t width = std::uint64_t{1} << (sizeMarker & 0xF);
            if (sizeMarker >> 4 != 0x1 || width > 8 || object.contents + 1 + width > tableOffset_)
                return object;
            object.count = bigEndian(bytes_, object.contents + 1, width);
            object.contents += 1 + width;
        }
        object.valid = true;
        return object;
    }

    // libplist 2.2 aborts the process on a dictionary key with a NUL character in it.
    bool isKeyWithNul(std::uint64_t index) const {
        Object key = at(index);
        std::uint64_t unit = key.kind == 0x6 ? 2 : 1;
        if (!key.valid || (key.kind != 0x5 && key.kind != 0x6)) return false;
        if (key.count > tableOffset_ || key.contents + key.count * unit > tableOffset_) return true;
        for (std::uint64_t i = 0; i < key.count; ++i)
            if (bigEndian(bytes_, key.contents + i * unit, unit) == 0) return true;
        return false;
    }

    std::string_view bytes_;
    std::uint64_t offsetWidth_ = 0, refWidth_ = 0, objectCount_ = 0, top_ = 0, tableOffset_ = 0;
};

}  // namespace

std::string screenBinaryPropertyList(std::string_view bytes, const ReadLimits& limits) {
    BinaryGraph graph(bytes);
    if (std::string problem = graph.readTrailer(); !problem.empty()) return problem;

    std::vector<std::pair<std::uint64_t, int>> pending{{graph.top(), 1}};  // object, depth
    std::vector<std::uint64_t> children;
    std::size_t values = 1;
    while (!pending.empty()) {
        auto [index, depth] = pending.back();
        pending.pop_back();
        BinaryGraph::Kind kind = graph.inspect(index, children);
        if (kind == BinaryGraph::Kind::malformed) return "the binary property list has a malformed object";
        if (kind == BinaryGraph::Kind::leaf) continue;
        if (depth > limits.maxDepth) return tooDeep(limits.maxDepth);
        values += children.size();
        if (values > limits.maxValues) return tooManyValues(limits.maxValues);
        for (std::uint64_t child : children) pending.emplace_back(child, depth + 1);
    }
    return {};
}

}  // namespace formats
