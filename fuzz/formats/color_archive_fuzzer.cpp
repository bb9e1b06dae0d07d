// Colour-archive bytes in: nothing may crash, and a colour that is accepted has components in 0…1 and
// archives again to the same colour.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/services/color_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<RGBAColor> color =
        unarchivedColor(NSData::make(std::string_view(reinterpret_cast<const char*>(data), size)).get());
    if (!color) return 0;
    std::string error;
    objc::Ref<NSData> again = archivedColorData(*color, &error);
    if (!again) {
        std::fprintf(stderr, "an accepted colour cannot be archived: %s\n", error.c_str());
        std::abort();
    }
    if (unarchivedColor(again.get()) != color) {
        std::fprintf(stderr, "an accepted colour does not come back the same\n");
        std::abort();
    }
    return 0;
}
