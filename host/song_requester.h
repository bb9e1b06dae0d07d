#pragma once
// The song request of another add-on in the app: it asks a song-search service for a song and shows the
// answer as a card at the top of the chat screen. It loads through the shared session, as that add-on does.
#include <functional>
#include <optional>
#include <string>

namespace host {

struct SongCardShown {
    std::string title;
    std::string singer;
    std::string cover;
};

struct SongReply {
    long status = 0;  // 0: no answer
    std::string body;
    std::string error;                  // the failure's description, empty when the answer came
    std::optional<SongCardShown> card;  // nothing when the answer holds no song
};

// A card from a flat answer ("title"/"songname", "singer"/"name", "cover") or a nested one ("data" with
// "song_name", "song_singer", "cover").
std::optional<SongCardShown> songCardFromAnswer(const std::string& body);

// Asks `url`; `done` runs on the main queue with what came back.
void requestSong(const std::string& url, std::function<void(SongReply)> done);

}  // namespace host
