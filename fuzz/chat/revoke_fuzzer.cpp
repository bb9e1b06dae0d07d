// A revoke system message's content, as the host hands it over: the chat and id read from its XML, the
// revoker's name from its replace text, and the notice made from it. Content arrives as a host string, so it
// is valid UTF-8 by then; what comes out must be too, with the summary within its cut.
#include <cstddef>
#include <cstdint>
#include <string>

#include "module/chat/revoke_text.h"
#include "platform/foundation/nsstring.h"
#include "platform/text/utf16.h"

namespace {

void require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zn::revoke;
    const std::string content =
        NSString::make(std::string_view(reinterpret_cast<const char*>(data), size))->utf8();
    if (auto target = revokeTarget(content)) require(!target->session.empty());
    for (bool group : {true, false}) {
        const std::string name = revokerName(ContactNames{std::nullopt, "", std::nullopt}, group, content);
        require(!name.empty() && text::isValidUtf8(name));
    }
    const std::string kept = summary(1, content);
    require(text::isValidUtf8(kept) && text::utf16Length(kept) <= 123);
    require(text::isValidUtf8(noticeText("", stripQuotes(content), kept)));
    return 0;
}
