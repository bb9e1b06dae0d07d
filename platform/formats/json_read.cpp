// JSON in: nlohmann's event parser builds the value objects directly, so depth and size are checked as the
// text is read and no intermediate tree is made.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/formats/json.h"
#include "platform/foundation/foundation.h"

namespace formats {
namespace {

class ObjectBuilder {
public:
    ObjectBuilder(JSONReadingOptions options, const ReadLimits& limits)
        : options_(options), limits_(limits) {}

    bool null() { return add(objc::Ref<>(NSNull::null())); }
    bool boolean(bool value) { return add(NSNumber::boolean(value)); }
    bool number_integer(std::int64_t value) { return add(NSNumber::integer(value)); }
    bool number_unsigned(std::uint64_t value) {
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
            return add(NSNumber::integer(static_cast<long long>(value)));
        return add(NSNumber::make(NSNumber::Value(static_cast<unsigned long long>(value))));
    }
    bool number_float(double value, const std::string&) { return add(NSNumber::real(value)); }
    bool string(std::string& value) { return add(NSString::make(value)); }
    bool binary(nlohmann::json::binary_t&) { return false; }  // not produced by the JSON lexer

    bool start_object(std::size_t) { return open(true); }
    bool key(std::string& name) {
        open_.back().key = NSString::make(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& problem) {
        std::string_view what =
            problem.what();  // "[json.exception.parse_error.101] parse error at line 1, ..."
        return refuse("invalid JSON: " + std::string(what.substr(what.find("] ") + 2)));
    }

    Result<objc::Ref<>> result() && {
        if (!error_.empty() || !root_)
            return Result<objc::Ref<>>::failure(error_.empty() ? "invalid JSON" : error_);
        return Result<objc::Ref<>>::success(std::move(root_));
    }

private:
    struct Container {
        bool isObject;
        std::vector<objc::Ref<>> items;
        std::vector<NSDictionary::Entry> entries;
        objc::Ref<> key;
    };

    bool refuse(std::string why) {
        error_ = std::move(why);
        return false;
    }

    bool add(objc::Ref<> value) {
        if (++values_ > limits_.maxValues) return refuse(tooManyValues(limits_.maxValues));
        if (open_.empty()) {
            bool isContainer = objc::cast<NSArray>(value) || objc::cast<NSDictionary>(value);
            if (!isContainer && !options_.fragmentsAllowed)
                return refuse("the JSON text is not an array or an object");
            root_ = std::move(value);
        } else if (Container& parent = open_.back(); parent.isObject) {
            parent.entries.emplace_back(std::move(parent.key), std::move(value));
        } else {
            parent.items.push_back(std::move(value));
        }
        return true;
    }

    bool open(bool isObject) {
        if (static_cast<int>(open_.size()) >= limits_.maxDepth) return refuse(tooDeep(limits_.maxDepth));
        open_.push_back({isObject, {}, {}, nullptr});
        return true;
    }

    bool close() {
        Container done = std::move(open_.back());
        open_.pop_back();
        if (done.isObject)
            return add(options_.mutableContainers
                           ? objc::Ref<>(NSMutableDictionary::make(std::move(done.entries)))
                           : objc::Ref<>(NSDictionary::make(std::move(done.entries))));
        return add(options_.mutableContainers ? objc::Ref<>(NSMutableArray::make(std::move(done.items)))
                                              : objc::Ref<>(NSArray::make(std::move(done.items))));
    }

    JSONReadingOptions options_;
    const ReadLimits& limits_;
    std::vector<Container> open_;
    objc::Ref<> root_;
    std::size_t values_ = 0;
    std::string error_;
};

}  // namespace

Result<objc::Ref<>> readJSON(std::string_view text, JSONReadingOptions options, const ReadLimits& limits) {
    if (text.size() > limits.maxBytes) return Result<objc::Ref<>>::failure(tooLarge(limits.maxBytes));
    ObjectBuilder builder(options, limits);
    nlohmann::json::sax_parse(text, &builder);
    return std::move(builder).result();
}

objc::Ref<NSDictionary> JSONDictionary(std::string_view text) {
    Result<objc::Ref<>> parsed = readJSON(text);
    return objc::Ref<NSDictionary>(objc::cast<NSDictionary>(parsed.value.get()));
}

}  // namespace formats
