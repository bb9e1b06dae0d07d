/*
 * Runs HTTP transfers on one background thread that drives a libcurl multi handle. start and
 * cancel only queue a command under the worker's mutex and wake the thread. The thread then
 * configures and adds easy handles, or removes cancelled ones, and lets curl progress. Curl's
 * header and body callbacks turn its output into the TransferEvents calls; on completion the
 * transfer is removed and done is called. A Transfer owns its easy handle and header lists, and
 * destroying it frees them.
 */
#include "platform/network/transfer_engine.h"

#include <curl/curl.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/network/transfer_settings.h"
#include "platform/text/trim.h"

namespace network {

namespace {

// Its address is curl's callback and private context; the unique_ptr keeps that address fixed
// while it moves between containers.
struct Transfer {
    TransferEngine::Id id;
    TransferRequest request;
    TransferEvents events;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_slist* routeList = nullptr;
    std::string trusted;  // kept alive while curl reads it
    long status = 0;
    std::vector<std::pair<std::string, std::string>> headers;

    ~Transfer() {
        curl_slist_free_all(headerList);
        curl_slist_free_all(routeList);
        if (easy) curl_easy_cleanup(easy);
    }
};

std::size_t onHeader(char* bytes, std::size_t size, std::size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const std::string_view line(bytes, size * count);
    // Each status line starts a new header block, so an informational block such as 100 Continue
    // is cleared before the final one.
    if (line.starts_with("HTTP/")) {
        transfer.headers.clear();
        const auto space = line.find(' ');
        // The status is read from the three characters after the first space, so "HTTP/2 404"
        // gives 404; a line without a space gives 0, and that block is never reported.
        transfer.status =
            space == std::string_view::npos ? 0 : std::atol(std::string(line.substr(space + 1, 3)).c_str());
    } else if (text::trimWhitespaceAndNewlines(line).empty()) {
        // A blank line closes the block; it is reported only for statuses of 200 or more.
        if (transfer.status >= 200 && transfer.events.response)
            transfer.events.response(transfer.status, transfer.headers);
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Names are kept as sent and values are trimmed; a line without a colon is dropped.
        transfer.headers.emplace_back(std::string(line.substr(0, colon)),
                                      std::string(text::trimWhitespaceAndNewlines(line.substr(colon + 1))));
    }
    // Returning the full size tells curl the bytes were consumed; any other value would abort the
    // transfer.
    return size * count;
}

std::size_t onData(char* bytes, std::size_t size, std::size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    if (transfer.events.data) transfer.events.data(std::string_view(bytes, size * count));
    return size * count;
}

void configure(Transfer& transfer) {
    CURL* easy = transfer.easy = curl_easy_init();
    const TransferRequest& request = transfer.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    // Curl must not use signals when it runs on a thread other than the main one.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl decodes
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    // HEAD asks for no body, and a bodiless GET keeps curl's default; any other method, or a GET
    // with a body, is sent as a custom verb over the posted body.
    if (request.method == "HEAD")
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    else if (request.method != "GET" || !request.body.empty())
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (!request.body.empty()) {
        // The size is given explicitly so the whole body is sent even if it contains zero bytes;
        // curl reads it in place from transfer.request.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    for (const auto& [name, value] : request.headers)
        transfer.headerList = curl_slist_append(transfer.headerList, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
    // Routes are read when each transfer starts, so a routeHost change affects only later
    // transfers.
    for (const auto& route : hostRoutes())
        transfer.routeList = curl_slist_append(transfer.routeList, route.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECT_TO, transfer.routeList);
    if (!request.verifyPeer) {
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 0L);
    }
    // An empty string leaves curl's default store in use; otherwise the PEM lives in the Transfer
    // because curl does not copy it.
    transfer.trusted = trustedAuthoritiesPEM();
    if (!transfer.trusted.empty()) {
        curl_blob blob{transfer.trusted.data(), transfer.trusted.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
}

}  // namespace

// starting, cancelling and lastId are shared with callers under mutex; running and the curl calls
// belong to the worker thread alone.
struct TransferEngine::Worker {
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> starting;
    std::vector<TransferEngine::Id> cancelling;
    TransferEngine::Id lastId = 0;
    CURLM* multi = nullptr;
    std::map<TransferEngine::Id, std::unique_ptr<Transfer>> running;

    void takeCommands() {
        std::deque<std::unique_ptr<Transfer>> started;
        std::vector<TransferEngine::Id> cancelled;
        {
            std::lock_guard lock(mutex);
            // Swapping keeps the lock short, so curl work happens outside it.
            started.swap(starting);
            cancelled.swap(cancelling);
        }
        // Starts are handled before cancels, so a transfer started and cancelled in the same round
        // is added and then removed, with no event.
        for (auto& transfer : started) {
            configure(*transfer);
            curl_multi_add_handle(multi, transfer->easy);
            running.emplace(transfer->id, std::move(transfer));
        }
        for (auto id : cancelled) {
            auto found = running.find(id);
            // An id that already finished or was never started is ignored.
            if (found == running.end()) continue;
            curl_multi_remove_handle(multi, found->second->easy);
            // Erasing destroys the Transfer and its easy handle; a cancelled transfer never calls
            // done.
            running.erase(found);
        }
    }

    void finishDone() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            const int code = message->data.result;
            curl_multi_remove_handle(multi, transfer->easy);
            // Taken out of the map before done runs, so the Transfer stays alive through the call
            // and is freed after it.
            auto owned = std::move(running.at(transfer->id));
            running.erase(transfer->id);
            if (owned->events.done) owned->events.done(code);
        }
    }

    void serve() {
        for (;;) {
            takeCommands();
            int active = 0;
            curl_multi_perform(multi, &active);
            finishDone();
            // The wait lasts up to 1000 ms; curl_multi_wakeup from start or cancel ends it early.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

TransferEngine::TransferEngine() : worker_(new Worker) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    worker_->multi = curl_multi_init();
    // The worker lives for the process, as the loading system's threads do.
    std::thread([worker = worker_] { worker->serve(); }).detach();
}

TransferEngine& TransferEngine::shared() {
    // Never deleted, so the engine lives as long as its detached worker.
    static auto* engine = new TransferEngine;
    return *engine;
}

TransferEngine::Id TransferEngine::start(TransferRequest request, TransferEvents events) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->events = std::move(events);
    Id id;
    {
        std::lock_guard lock(worker_->mutex);
        // Ids start at 1, so 0 can stand for no transfer, as it does in
        // NSURLSessionTask::transfer_.
        id = transfer->id = ++worker_->lastId;
        worker_->starting.push_back(std::move(transfer));
    }
    curl_multi_wakeup(worker_->multi);
    return id;
}

void TransferEngine::cancel(Id id) {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->cancelling.push_back(id);
    }
    curl_multi_wakeup(worker_->multi);
}

}  // namespace network
