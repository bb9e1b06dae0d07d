#pragma once
// Writing a song card into a song service's JSON answer.
#include <optional>
#include <string>
#include <string_view>

#include "module/songcard/song_card_file.h"
#include "platform/objc/runtime.h"

namespace zn::songcard {

// The answer with mutable containers, or nothing when it is not JSON.
objc::Ref<> parseAnswer(std::string_view body);

// Top-level title, singer and cover keys that the answer has get the card's non-empty fields; a "data"
// dictionary gets "song_name", "song_singer" and "cover". An answer that is not a dictionary stays as it is.
void applySongCard(objc::Object* answer, const SongCard& card);

// The answer written compactly.
std::string serialiseAnswer(const objc::Object* answer);

// The three together; nothing when the body is not JSON.
std::optional<std::string> rewriteAnswer(std::string_view body, const SongCard& card);

}  // namespace zn::songcard
