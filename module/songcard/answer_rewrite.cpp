/*
 * Parses a song service's JSON body with mutable containers, writes a song card's fields into it
 * in place and serialises it again. Only a dictionary answer is changed. Top-level keys are
 * overwritten only where the answer already has them, while a nested "data" dictionary gets its
 * three keys added or replaced.
 */
#include "module/songcard/answer_rewrite.h"

#include <initializer_list>

#include "platform/formats/json.h"
#include "platform/foundation/nsstring.h"

namespace zn::songcard {
namespace {

// Example: answer {"songname":"a"} with title "T" becomes {"songname":"T"}, and "title" and
// "song_name" stay absent. An empty card field leaves every key as it was.
void setPresent(NSMutableDictionary& answer, std::initializer_list<std::string_view> keys,
                const std::string& value) {
    if (value.empty()) return;
    for (std::string_view key : keys)
        if (answer.objectForKey(key)) answer.setObject(NSString::make(value), key);
}

void setAlways(NSMutableDictionary& data, std::string_view key, const std::string& value) {
    if (!value.empty()) data.setObject(NSString::make(value), key);
}

}  // namespace

objc::Ref<> parseAnswer(std::string_view body) {
    // Mutable containers let applySongCard write in place. Fragments let a bare JSON string or
    // number parse, and applySongCard then leaves it unchanged.
    auto parsed = formats::readJSON(body, {.mutableContainers = true, .fragmentsAllowed = true});
    return parsed ? parsed.value : nullptr;
}

void applySongCard(objc::Object* answer, const SongCard& card) {
    auto* top = objc::cast<NSMutableDictionary>(answer);
    if (!top) return;
    setPresent(*top, {"title", "songname", "song_name"}, card.title);
    setPresent(*top, {"singer", "name", "song_singer"}, card.singer);
    setPresent(*top, {"cover", "cover2"}, card.cover);
    if (auto data = objc::cast<NSMutableDictionary>(top->objectForKey("data"))) {
        setAlways(*data, kTitleKey, card.title);
        setAlways(*data, kSingerKey, card.singer);
        setAlways(*data, kCoverKey, card.cover);
    }
}

std::string serialiseAnswer(const objc::Object* answer) {
    return formats::writeJSON(answer).value;
}

std::optional<std::string> rewriteAnswer(std::string_view body, const SongCard& card) {
    auto answer = parseAnswer(body);
    // Only a body that fails to parse gives nothing; any parsed answer is serialised, changed or
    // not.
    if (!answer) return std::nullopt;
    applySongCard(answer, card);
    return serialiseAnswer(answer);
}

}  // namespace zn::songcard
