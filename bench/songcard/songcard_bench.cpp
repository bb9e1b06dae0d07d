// The song card's costs, each beside its peer: the interception test every request of the process pays,
// small GETs through the loading system against plain libcurl, and rewriting an answer against a bare
// JSON round trip.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "bench/ratio_reporter.h"
#include "module/songcard/answer_rewrite.h"
#include "module/songcard/song_cover_url_protocol.h"
#include "platform/network/session.h"

namespace {

// ---- canInitWithRequest: against building the URL text alone

objc::Ref<NSURLRequest> ordinaryRequest() {
    static auto request = NSURLRequest::make(NSURL::make("https://cdn.example.com/static/app/chat/v2/emoji/list.json?lang=zh_CN&v=8"));
    return request;
}

void CanInitWithRequest(benchmark::State& state) {
    objc::Class protocol = CSSongCoverURLProtocol::staticClass();
    auto request = ordinaryRequest();
    const objc::SEL selector = objc::sel("canInitWithRequest:");
    for (auto _ : state) benchmark::DoNotOptimize(objc::send<bool(objc::id)>(protocol, selector, request.get()));
}
BENCHMARK(CanInitWithRequest);

void AbsoluteURLText(benchmark::State& state) {
    auto request = ordinaryRequest();
    for (auto _ : state) {
        std::string text = request->URL()->absoluteString();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(AbsoluteURLText);

// ---- 1,000 small GETs on loopback

constexpr int kGets = 1000;

struct Service {
    httplib::Server server;
    int port;
    std::thread thread;
    Service() {
        server.set_keep_alive_max_count(100000);
        server.Get("/song", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"code":200,"title":"晴天"})", "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port) + "/song"; }
};

Service& service() {
    static auto* running = new Service;
    return *running;
}

void SessionGets(benchmark::State& state) {
    auto request = NSURLRequest::make(NSURL::make(service().url()));
    auto session = NSURLSession::make(NSURLSessionConfiguration::defaultSessionConfiguration());
    for (auto _ : state) {
        for (int i = 0; i < kGets; ++i) {
            std::promise<std::size_t> got;
            session->dataTask(request, [&got](objc::Ref<NSData> data, objc::Ref<NSHTTPURLResponse>, objc::Ref<NSError>) {
                       got.set_value(data ? data->length() : 0);
                   })
                ->resume();
            benchmark::DoNotOptimize(got.get_future().get());
        }
    }
}
BENCHMARK(SessionGets)->Unit(benchmark::kMillisecond)->UseRealTime();

std::size_t collect(char*, std::size_t size, std::size_t count, void* total) {
    *static_cast<std::size_t*>(total) += size * count;
    return size * count;
}

void PlainCurlGets(benchmark::State& state) {
    CURL* easy = curl_easy_init();
    std::size_t total = 0;
    const std::string url = service().url();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &total);
    for (auto _ : state)
        for (int i = 0; i < kGets; ++i) curl_easy_perform(easy);
    benchmark::DoNotOptimize(total);
    curl_easy_cleanup(easy);
}
BENCHMARK(PlainCurlGets)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- rewriting a 20 KB answer

std::string answerOf20KB() {
    std::string list;
    for (int i = 0; list.size() < 20'000; ++i) {
        if (!list.empty()) list += ",";
        list += R"({"id":)" + std::to_string(i) + R"(,"title":"候选歌曲)" + std::to_string(i) +
                R"(","singer":"歌手","cover":"https://covers.example.com/)" + std::to_string(i) + R"(.jpg","duration":245})";
    }
    return R"({"code":200,"title":"晴天","singer":"周杰伦","cover":"https://covers.example.com/q.jpg","data":{"song_name":"晴天"},"list":[)" +
           list + "]}";
}

void RewriteAnswer(benchmark::State& state) {
    const std::string answer = answerOf20KB();
    const zn::songcard::SongCard card{"稻香", "周杰伦", "https://covers.example.com/d.jpg"};
    for (auto _ : state) benchmark::DoNotOptimize(zn::songcard::rewriteAnswer(answer, card));
}
BENCHMARK(RewriteAnswer);

void NlohmannRoundTrip(benchmark::State& state) {
    const std::string answer = answerOf20KB();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(answer).dump());
}
BENCHMARK(NlohmannRoundTrip);

[[maybe_unused]] const bool ratios = bench::compare("CanInitWithRequest", "AbsoluteURLText", "<= 2x") &&
                                     bench::compare("SessionGets/real_time", "PlainCurlGets/real_time", "<= 1.3x") &&
                                     bench::compare("RewriteAnswer", "NlohmannRoundTrip", "<= 1.5x");

}  // namespace
