/*
 * Holds process-wide transfer settings: host routes and extra certificate authorities, kept behind
 * one mutex. The transfer engine reads them when each transfer is configured.
 */
#include "platform/network/transfer_settings.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace network {
namespace {

struct Settings {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> routes;
    std::string addedAuthorities;
};

Settings& settings() {
    static Settings shared;
    return shared;
}

// Where Debian's libcurl finds the system's trust store.
constexpr const char* kSystemBundle = "/etc/ssl/certs/ca-certificates.crt";

}  // namespace

void routeHost(std::string_view host, std::string_view address) {
    std::lock_guard lock(settings().mutex);
    // An empty address removes the host's route; otherwise it replaces any earlier one.
    if (address.empty())
        settings().routes.erase(std::string(host));
    else
        settings().routes[std::string(host)] = std::string(address);
}

std::vector<std::string> hostRoutes() {
    std::lock_guard lock(settings().mutex);
    std::vector<std::string> routes;
    // Each entry has the form host::address, with the port field left empty, so curl applies the
    // route to that host on any port.
    for (const auto& [host, address] : settings().routes) routes.push_back(host + "::" + address);
    return routes;
}

void trustCertificateAuthority(std::string_view pem) {
    std::lock_guard lock(settings().mutex);
    // Each authority is appended after a newline, so PEM blocks stay separate.
    settings().addedAuthorities += "\n" + std::string(pem);
}

std::string trustedAuthoritiesPEM() {
    std::lock_guard lock(settings().mutex);
    // With no added authorities, the empty result leaves curl on its default store. Otherwise the
    // system bundle is joined with the added ones, so they extend the trusted set instead of
    // replacing it.
    if (settings().addedAuthorities.empty()) return {};
    std::ostringstream bundle;
    bundle << std::ifstream(kSystemBundle).rdbuf();
    return bundle.str() + settings().addedAuthorities;
}

}  // namespace network
