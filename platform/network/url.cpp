/*
 * Parses URL text into NSURL::Parts and writes parts back out as text, and defines the NSURL
 * runtime class built on them. parseURL first rejects text holding a character outside the allowed
 * set or a bad escape, then takes off the scheme, the fragment, the query and any "//" authority,
 * in that order, and keeps what is left as the path. NSURL::make keeps the given text for
 * absoluteString next to the parsed parts. The relative form of make splits the reference with a
 * dummy scheme, merges it into the base's parts, removes dot segments, composes the result and
 * parses it again as an absolute URL.
 */
#include "platform/network/url.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/nsstring.h"

namespace network {
namespace {

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Characters a URL may hold as they are (RFC 3986 reserved and unreserved) and well-formed escapes.
bool isURLText(std::string_view text) {
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // An escape needs two hex digits after the '%'. The digits are then checked again as
            // ordinary characters on the next passes, and they pass as alphanumerics.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            continue;
        }
        // Any byte of 0x80 or more fails, so raw UTF-8 must arrive percent-encoded.
        if (c >= 0x80 || !(std::isalnum(c) || allowed.find(static_cast<char>(c)) != std::string_view::npos))
            return false;
    }
    return true;
}

// The first character must be a letter; the rest may be letters, digits, '+', '-' or '.'.
bool isScheme(std::string_view scheme) {
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
    return std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

// The authority's host and port; false for a port that is not a number in range.
bool splitAuthority(std::string_view authority, NSURL::Parts& parts) {
    // Userinfo is dropped up to the last '@', so "u:p@h:80" gives host "h" and port 80.
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::size_t hostEnd = authority.size();
    // A bracketed literal keeps its brackets in the host: "[::1]:8080" gives host "[::1]" and port
    // 8080. Without brackets, the last ':' ends the host.
    if (!authority.empty() && authority.front() == '[') {
        hostEnd = authority.find(']');
        if (hostEnd == std::string_view::npos) return false;
        ++hostEnd;
    } else if (auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        hostEnd = colon;
    }
    parts.host = std::string(authority.substr(0, hostEnd));
    std::string_view port = authority.substr(hostEnd);
    if (port.empty()) return true;
    if (port.front() != ':') return false;
    port.remove_prefix(1);
    // A bare trailing ':' ("h:") is accepted and leaves the port unset.
    if (port.empty()) return true;
    // At most five digits, so std::stoi cannot overflow. The range check below then rejects 65536
    // through 99999, while 0 is accepted.
    if (port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int number = std::stoi(std::string(port));
    if (number > 65535) return false;
    parts.port = number;
    return true;
}

// RFC 3986 section 5.2.4.
std::string removeDotSegments(std::string_view path) {
    std::string out;
    while (!path.empty()) {
        // Each pass consumes a prefix of the input and may append to or trim the output, so the
        // loop always ends. Example: "/a/b/../c" appends "/a" and "/b", then "/../c" drops "/b"
        // and leaves "/c", which gives "/a/c".
        if (path.starts_with("../"))
            path.remove_prefix(3);
        else if (path.starts_with("./"))
            path.remove_prefix(2);
        else if (path.starts_with("/./"))
            path.remove_prefix(2);
        else if (path == "/.")
            path = "/";
        else if (path.starts_with("/../") || path == "/..") {
            // For "/.." the input becomes "/"; for "/../x", taking off three characters leaves
            // "/x".
            path = path.size() == 3 ? std::string_view("/") : path.substr(3);
            auto slash = out.rfind('/');
            // The last output segment goes, together with its slash. With no slash in the output,
            // everything goes.
            out.erase(slash == std::string::npos ? 0 : slash);
        } else if (path == "." || path == "..")
            path = {};
        else {
            // A leading '/' belongs to the segment being copied, so the search for its end starts
            // after it.
            auto next = path.find('/', path.front() == '/' ? 1 : 0);
            if (next == std::string_view::npos) next = path.size();
            out += path.substr(0, next);
            path.remove_prefix(next);
        }
    }
    return out;
}

}  // namespace

std::optional<NSURL::Parts> parseURL(std::string_view text) {
    if (!isURLText(text)) return std::nullopt;
    // The first ':' ends the scheme. Text such as "host:80/x" fails here only if "host" is not a
    // valid scheme.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || !isScheme(text.substr(0, colon))) return std::nullopt;
    NSURL::Parts parts;
    parts.scheme = std::string(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);
    // The fragment is split off before the query, so a '?' after '#' stays in the fragment.
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        parts.query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = std::min(rest.find('/'), rest.size());
        if (!splitAuthority(rest.substr(0, slash), parts)) return std::nullopt;
        rest.remove_prefix(slash);
    }
    parts.path = std::string(rest);
    return parts;
}

std::string composeURL(const NSURL::Parts& parts) {
    std::string text = parts.scheme + ":";
    if (parts.host) {
        text += "//" + *parts.host;
        if (parts.port) text += ":" + std::to_string(*parts.port);
    }
    text += parts.path;
    if (parts.query) text += "?" + *parts.query;
    if (parts.fragment) text += "#" + *parts.fragment;
    return text;
}

}  // namespace network

struct NSURLMethods {
    static objc::Ref<> absoluteString(objc::Object* self, objc::SEL) {
        return NSString::make(static_cast<NSURL*>(self)->absoluteString());
    }
    static objc::Ref<> scheme(objc::Object* self, objc::SEL) {
        return NSString::make(static_cast<NSURL*>(self)->parts().scheme);
    }
    static objc::Ref<> host(objc::Object* self, objc::SEL) {
        const auto& host = static_cast<NSURL*>(self)->host();
        // A URL without an authority answers host with nil rather than an empty string.
        return host ? NSString::make(*host) : nullptr;
    }
    static objc::Ref<> URLWithString(objc::Object*, objc::SEL, NSString* text) {
        // A nil argument, or text that fails parsing, yields nil.
        return text ? NSURL::make(text->utf8()) : nullptr;
    }
    static objc::Class define() {
        return objc::ClassBuilder<NSURL>("NSURL", objc::rootClass())
            .classMethod("URLWithString:", URLWithString)
            .method("absoluteString", absoluteString)
            .method("scheme", scheme)
            .method("host", host)
            .get();
    }
};

objc::Class NSURL::staticClass() {
    // The local static builds the class once, on first use.
    static const objc::Class cls = NSURLMethods::define();
    return cls;
}

objc::Ref<NSURL> NSURL::make(std::string_view text) {
    auto parts = network::parseURL(text);
    // parseURL decides validity; the text is stored unchanged, so absoluteString returns exactly
    // what was given.
    if (!parts) return nullptr;
    auto url = objc::make<NSURL>(staticClass());
    url->text_ = std::string(text);
    url->parts_ = std::move(*parts);
    return url;
}

objc::Ref<NSURL> NSURL::make(std::string_view reference, const NSURL* base) {
    // A reference that is already absolute wins over the base. Without a base, a relative
    // reference yields nil.
    if (auto absolute = make(reference); absolute || !base) return absolute;
    // The dummy scheme "x" lets parseURL split a relative reference into authority, path, query
    // and fragment. It never reaches the result, because the scheme comes from the base.
    std::string probe = "x:" + std::string(reference);
    auto ref = network::parseURL(probe);
    if (!ref) return nullptr;
    Parts target = base->parts_;
    // The fragment always comes from the reference, so the base's fragment is dropped even when
    // the reference has none.
    target.fragment = ref->fragment;
    // A network-path reference ("//other/p") keeps only the base's scheme.
    if (ref->host) {
        target.host = ref->host;
        target.port = ref->port;
        target.path = network::removeDotSegments(ref->path);
        target.query = ref->query;
    } else if (ref->path.empty()) {
        if (ref->query) target.query = ref->query;
    } else {
        std::string merged = ref->path;
        // A relative path replaces everything after the base path's last '/'. Example: base path
        // "/a/b" with reference "../c" gives "/a/../c", then "/c". A base path with no '/' is
        // treated as "/".
        if (merged.front() != '/') {
            const auto slash = base->parts_.path.rfind('/');
            merged =
                (slash == std::string::npos ? std::string("/") : base->parts_.path.substr(0, slash + 1)) +
                merged;
        }
        target.path = network::removeDotSegments(merged);
        target.query = ref->query;
    }
    // Composing and reparsing checks the merged result. Text that does not parse as an absolute
    // URL yields nil.
    return make(network::composeURL(target));
}

// The stored scheme keeps its case; this copy is lowered for comparisons such as isFileURL.
std::string NSURL::scheme() const {
    std::string lower = parts_.scheme;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

namespace {
// Defining the class during static initialization registers NSURL with the runtime before any
// lookup by name.
[[maybe_unused]] const objc::Class registered = NSURL::staticClass();
}  // namespace
