#pragma once
// A real HTTP or HTTPS server on 127.0.0.1 with a port of its own, serving on a thread until destroyed.
#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

enum class Certificate {
    none,      // plain HTTP
    trusted,   // signed by the test authority (trustTestAuthority())
    stranger,  // self-signed: no authority vouches for it
};

class LoopbackServer {
public:
    explicit LoopbackServer(Certificate certificate = Certificate::none);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& routes() { return *server_; }
    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // http(s)://127.0.0.1:PORT
    std::string origin() const;

    // Handlers that hang wait here until the server goes.
    void hangUntilStopped();

private:
    std::unique_ptr<httplib::Server> server_;
    bool secure_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

// Makes the loading system trust the test authority (once per process).
void trustTestAuthority();

}  // namespace testing_support
