// A song service's answer in: the rewrite with a full song card, and the cover API's reading of it. Nothing
// may crash, and a rewritten answer must be JSON again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "module/songcard/answer_rewrite.h"
#include "module/songcard/song_card_resolution.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    static const zn::songcard::SongCard card{"晴天", "周杰伦", "https://covers.example.com/q.jpg"};
    if (auto rewritten = zn::songcard::rewriteAnswer(body, card))
        if (!zn::songcard::parseAnswer(*rewritten)) std::abort();
    zn::songcard::coverFromAnswer(200, std::nullopt, body);
    return 0;
}
