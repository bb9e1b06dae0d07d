#pragma once
// Answers a song service gives, served by a loopback server: flat and nested JSON, a page, an empty body,
// chunked and gzip bodies, redirects, failures and a server that never answers.
#include <zlib.h>

#include <string>

#include "tests/support/loopback_server.h"

namespace network_testing {

inline constexpr const char* kFlatAnswer =
    R"({"code":200,"title":"晴天","singer":"周杰伦","cover":"http://covers.test/1.jpg"})";
inline constexpr const char* kNestedAnswer =
    R"({"code":200,"data":{"song_name":"晴天","song_singer":"周杰伦"}})";

inline std::string gzipped(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    std::string out(compressBound(text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline void serveSongAnswers(testing_support::LoopbackServer& server) {
    auto& routes = server.routes();
    routes.Get("/flat", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kFlatAnswer, "application/json");
    });
    routes.Get("/nested", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kNestedAnswer, "application/json; charset=utf-8");
    });
    routes.Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html><body>晴天</body></html>", "text/html");
    });
    routes.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    routes.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
            const std::string answer = kFlatAnswer;
            if (offset < answer.size())
                sink.write(answer.data() + offset, std::min<size_t>(7, answer.size() - offset));
            if (offset + 7 >= answer.size()) sink.done();
            return true;
        });
    });
    routes.Get("/gzip", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(gzipped(kNestedAnswer), "application/octet-stream");
    });
    routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not found", "text/plain");
    });
    routes.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("oops", "text/plain");
    });
    routes.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/flat", 302);
        res.set_content("moved", "text/plain");
    });
    routes.Get("/loop",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop", 302); });
    routes.Get("/hang", [&server](const httplib::Request&, httplib::Response& res) {
        server.hangUntilStopped();
        res.status = 503;
    });
    routes.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
        std::string seen = req.method + " " + req.target + "\n";
        for (const auto& [name, value] : req.headers)
            if (name == "Accept" || name == "X-Song") seen += name + ": " + value + "\n";
        res.set_content(seen, "text/plain");
    });
}

}  // namespace network_testing
