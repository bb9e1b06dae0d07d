#pragma once
// HTTP transfers over libcurl: one multi handle driven by one worker thread, so connections are reused
// across every transfer of the process. Redirects are not followed here; the session decides.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace network {

struct TransferRequest {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    bool verifyPeer = true;
};

// Called on the worker thread, in this order: response once its header block is whole (informational
// blocks are skipped), data as it arrives, done once. Nothing is called after a cancel.
struct TransferEvents {
    std::function<void(long status, std::vector<std::pair<std::string, std::string>> headers)> response;
    std::function<void(std::string_view bytes)> data;
    std::function<void(int curlCode)> done;  // 0: the whole answer arrived
};

class TransferEngine {
public:
    using Id = std::uint64_t;

    static TransferEngine& shared();

    Id start(TransferRequest request, TransferEvents events);
    void cancel(Id id);

private:
    TransferEngine();
    struct Worker;
    Worker* worker_;
};

}  // namespace network
