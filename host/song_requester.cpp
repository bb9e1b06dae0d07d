/*
 * Fetches a song through the shared URL session and turns the JSON answer into a card. requestSong
 * builds the URL, starts a data task, and fills a SongReply with the status, the body and either
 * the error text or a card parsed by songCardFromAnswer. It hands the reply back on the main
 * queue. A URL that cannot be built also answers on the main queue, with status 0 and no card.
 */
#include "host/song_requester.h"

#include <initializer_list>

#include "platform/dispatch/main_queue.h"
#include "platform/formats/json.h"
#include "platform/foundation/nsstring.h"
#include "platform/network/session.h"

namespace host {
namespace {

// Returns the text of the first key whose value reads as a string, so earlier keys win; empty when
// none does.
std::string firstText(const NSDictionary& answer, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (auto text = stringValue(answer.objectForKey(key).get())) return *text;
    return {};
}

}  // namespace

std::optional<SongCardShown> songCardFromAnswer(const std::string& body) {
    auto answer = formats::JSONDictionary(body);
    if (!answer) return std::nullopt;
    // A "data" dictionary decides the shape: when it is present, its card is returned even if
    // every field is empty.
    if (auto data = objc::cast<NSDictionary>(answer->objectForKey("data")))
        return SongCardShown{firstText(*data, {"song_name", "title"}),
                             firstText(*data, {"song_singer", "singer"}), firstText(*data, {"cover"})};
    SongCardShown card{firstText(*answer, {"title", "songname", "song_name"}),
                       firstText(*answer, {"singer", "name", "song_singer"}),
                       firstText(*answer, {"cover", "cover2"})};
    // A flat answer counts only when it names a title or a singer; a cover alone is no song.
    if (card.title.empty() && card.singer.empty()) return std::nullopt;
    return card;
}

void requestSong(const std::string& url, std::function<void(SongReply)> done) {
    auto address = NSURL::make(url);
    if (!address) {
        dispatch::mainQueue().async([done] { done({0, {}, "unsupported URL", std::nullopt}); });
        return;
    }
    auto task = NSURLSession::sharedSession()->dataTask(
        address,
        [done](objc::Ref<NSData> data, objc::Ref<NSHTTPURLResponse> response, objc::Ref<NSError> error) {
            SongReply reply;
            reply.status = response ? response->statusCode() : 0;
            if (data) reply.body = std::string(data->view());
            // On a transport error the body is not parsed, so the card stays empty.
            if (error)
                reply.error = error->localizedDescription()->utf8();
            else
                reply.card = songCardFromAnswer(reply.body);
            dispatch::mainQueue().async([done, reply = std::move(reply)] { done(reply); });
        });
    task->resume();
}

}  // namespace host
