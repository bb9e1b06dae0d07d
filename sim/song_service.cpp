/*
 * Runs an HTTP server on a loopback port inside the process. It answers cover requests with a tiny
 * JPEG, the two search paths with a singer and a cover URL, and any other path with a catalogue
 * song looked up by the first of its gm, msg or name parameters. The server starts on the first
 * call to service() and routes every configured host to itself, so requests to those hosts reach
 * it. Each handler records its request target and body under a mutex, so lastServedAnswer can read
 * them from another thread.
 */
#include "sim/song_service.h"

#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

#include "platform/network/transfer_settings.h"
#include "platform/uikit/jpeg_codec.h"

namespace sim {
namespace {

// What the service knows: a song by its title.
const std::map<std::string, std::pair<std::string, std::string>>& catalogue() {
    // Keyed by exact title: a term matches only when it equals a key byte for byte.
    static const std::map<std::string, std::pair<std::string, std::string>> songs{
        {"晴天", {"周杰伦", "/covers/qingtian.jpg"}},
        {"稻香", {"周杰伦", "/covers/daoxiang.jpg"}},
        {"后来", {"刘若英", "/covers/houlai.jpg"}},
    };
    return songs;
}

// The configured hosts of the module's song services.
constexpr const char* kServiceHosts[] = {
    "music.songhub-a.example", "api.songhub-b.example",      "wapi.songhub-c.example",
    "ip.songhub-d.example",    "e.songhub-e.example",        "f.songhub-f.example",
    "g.songhub-g.example",     "qqsearch.songhub-h.example", "neteasesearch.songhub-i.example",
    "covers.songhub.example",  "search.songhub.example",
};

class Service {
public:
    // Keep-alive connections that sit idle for one second are closed.
    Service() {
        server_.set_keep_alive_timeout(1);
        // httplib tries handlers in the order they are registered, so the cover and search routes
        // must come before the catch-all ".*".
        server_.Get("/covers/.*", [](const httplib::Request&, httplib::Response& res) {
            // A 4×4 bitmap from 64 bytes, 4 per pixel, every byte set to 180.
            uikit::Bitmap square{4, 4, std::vector<std::uint8_t>(64, 180)};
            auto jpeg = uikit::encodeJPEG(square);
            res.set_content(std::string(jpeg.begin(), jpeg.end()), "image/jpeg");
        });
        server_.Get("/(qqmusic|wyy)\\.php", [this](const httplib::Request& req, httplib::Response& res) {
            answer(req, res, searchAnswer(req.get_param_value("name")));
        });
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::string term;
            // The first parameter present wins: with both gm and name, gm is used. With none of
            // them the term is empty and the answer is the 404 body.
            for (const char* name : {"gm", "msg", "name"})
                if (req.has_param(name)) {
                    term = req.get_param_value(name);
                    break;
                }
            answer(req, res, songAnswer(term));
        });
        // The port is chosen and bound before listening starts, so address() is known before any
        // request arrives.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        thread_.detach();
        while (!server_.is_running()) std::this_thread::yield();
        for (const char* host : kServiceHosts) network::routeHost(host, address());
    }

    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    ServedAnswer last() {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    void answer(const httplib::Request& req, httplib::Response& res, std::string body) {
        {
            std::lock_guard lock(mutex_);
            // Recorded before the response is sent. The lock keeps last() on another thread from
            // reading while this field is written.
            last_ = {req.target, body};
        }
        res.set_content(body, "application/json");
    }

    static std::string songAnswer(const std::string& term) {
        auto found = catalogue().find(term);
        if (found == catalogue().end()) return R"({"code":404,"msg":"没有找到"})";
        // The cover URL points at covers.songhub.example, which is also routed here, so fetching
        // it reaches the /covers handler.
        return R"({"code":200,"title":")" + found->first + R"(","singer":")" + found->second.first +
               R"(","cover":"http://covers.songhub.example)" + found->second.second + R"("})";
    }
    // The same lookup as songAnswer, but the body leaves out the title.
    static std::string searchAnswer(const std::string& title) {
        auto found = catalogue().find(title);
        if (found == catalogue().end()) return R"({"code":404,"msg":"没有找到"})";
        return R"({"code":200,"singer":")" + found->second.first +
               R"(","cover":"http://covers.songhub.example)" + found->second.second + R"("})";
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    ServedAnswer last_;
};

Service& service() {
    // Lives for the process, as the phone's network does.
    static auto* running = new Service;
    return *running;
}

}  // namespace

std::string songServiceAddress() {
    return service().address();
}
ServedAnswer lastServedAnswer() {
    return service().last();
}

}  // namespace sim
