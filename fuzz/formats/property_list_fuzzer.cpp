// Property-list bytes in, either flavour: nothing may crash or run away, and whatever is read can be
// written again in both flavours and read back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/formats/property_list.h"

namespace {

// Small bounds keep each input cheap; the bounds themselves are what is under test.
constexpr formats::ReadLimits kLimits{.maxBytes = 64 * 1024, .maxDepth = 64, .maxValues = 10'000};

void check(const formats::Result<std::string>& written, const char* flavour) {
    if (!written) {
        std::fprintf(stderr, "a list that was read cannot be written as %s: %s\n", flavour,
                     written.error.c_str());
        std::abort();
    }
    formats::Result<objc::Ref<>> again = formats::readPropertyList(written.value);
    if (!again) {
        std::fprintf(stderr, "what was written as %s does not read back: %s\n", flavour, again.error.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    formats::Result<objc::Ref<>> read =
        formats::readPropertyList(std::string_view(reinterpret_cast<const char*>(data), size), kLimits);
    if (!read) return 0;
    check(formats::writePropertyList(read.value.get(), formats::PropertyListFormat::binary), "binary");
    check(formats::writePropertyList(read.value.get(), formats::PropertyListFormat::xml), "XML");
    return 0;
}
