#include "tests/support/loopback_server.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/network/transfer_settings.h"

namespace testing_support {
namespace {

std::string certificatePath(const char* name) {
    return std::string(ZN_TEST_CERTIFICATES) + "/" + name;
}

std::unique_ptr<httplib::Server> makeServer(Certificate certificate) {
    switch (certificate) {
        case Certificate::none:
            return std::make_unique<httplib::Server>();
        case Certificate::trusted:
            return std::make_unique<httplib::SSLServer>(certificatePath("server.pem").c_str(),
                                                        certificatePath("server.key").c_str());
        case Certificate::stranger:
            return std::make_unique<httplib::SSLServer>(certificatePath("stranger.pem").c_str(),
                                                        certificatePath("stranger.key").c_str());
    }
    return nullptr;
}

}  // namespace

LoopbackServer::LoopbackServer(Certificate certificate)
    : server_(makeServer(certificate)), secure_(certificate != Certificate::none) {
    if (!server_->is_valid()) throw std::runtime_error("the loopback server could not be made");
    // An idle kept-alive connection holds the server's stop for this long.
    server_->set_keep_alive_timeout(1);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the loopback server could not bind");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the accept loop runs would be lost, and the loop would never end.
    while (!server_->is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::origin() const {
    return (secure_ ? "https://" : "http://") + address();
}

void LoopbackServer::hangUntilStopped() {
    std::unique_lock lock(mutex_);
    stopped_.wait(lock, [this] { return stopping_; });
}

void trustTestAuthority() {
    static const bool trusted = [] {
        std::ostringstream pem;
        pem << std::ifstream(certificatePath("authority.pem")).rdbuf();
        network::trustCertificateAuthority(pem.str());
        return true;
    }();
    (void)trusted;
}

}  // namespace testing_support
