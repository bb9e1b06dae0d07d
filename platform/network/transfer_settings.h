#pragma once
// Process-wide settings of every HTTP transfer: where host names connect to, and which certificate
// authorities are trusted besides the system's.
#include <string>
#include <string_view>
#include <vector>

namespace network {

// Connections to `host` (any port) go to `address` ("127.0.0.1:8443") instead; the request keeps the host
// name, so TLS still checks the certificate against it. An empty address removes the route.
void routeHost(std::string_view host, std::string_view address);
// The routes in curl's connect-to form, "HOST::ADDRESS:PORT".
std::vector<std::string> hostRoutes();

// Trusts the certificate authority in `pem` too, for every later transfer.
void trustCertificateAuthority(std::string_view pem);
// The system's trust store followed by the added authorities; empty when none was added.
std::string trustedAuthoritiesPEM();

}  // namespace network
