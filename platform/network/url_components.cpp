/*
 * Wraps the Parts of a URL so that the query can be read and rewritten as name/value items and the
 * whole can be composed back to text or to an NSURL. Items are split from the stored
 * percent-encoded query; the decoded accessors and setters go through percentDecode and
 * percentEncode on top of the encoded ones.
 */
#include "platform/network/url_components.h"

#include "platform/text/percent_encoding.h"

std::optional<NSURLComponents> NSURLComponents::make(std::string_view text) {
    auto parts = network::parseURL(text);
    if (!parts) return std::nullopt;
    return NSURLComponents(std::move(*parts));
}

NSURLComponents NSURLComponents::make(const NSURL& url) {
    return NSURLComponents(url.parts());
}

std::vector<NSURLQueryItem> NSURLComponents::percentEncodedQueryItems() const {
    std::vector<NSURLQueryItem> items;
    // A missing query and an empty query both give no items.
    if (!parts_.query || parts_.query->empty()) return items;
    std::string_view rest = *parts_.query;
    while (true) {
        // Pairs split on each '&' and then on the first '='. Example: "a=1&b&c=" gives a="1", b
        // with no value, and c="". A trailing '&' adds an item with an empty name.
        const auto amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        const auto eq = pair.find('=');
        if (eq == std::string_view::npos)
            items.push_back({std::string(pair), std::nullopt});
        else
            items.push_back({std::string(pair.substr(0, eq)), std::string(pair.substr(eq + 1))});
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return items;
}

std::vector<NSURLQueryItem> NSURLComponents::queryItems() const {
    auto items = percentEncodedQueryItems();
    for (auto& item : items) {
        // Text that fails to decode is kept as it was rather than dropping the item.
        item.name = text::percentDecode(item.name).value_or(item.name);
        if (item.value) item.value = text::percentDecode(*item.value).value_or(*item.value);
    }
    return items;
}

void NSURLComponents::setPercentEncodedQueryItems(const std::vector<NSURLQueryItem>& items) {
    std::string query;
    for (const auto& item : items) {
        if (!query.empty()) query += '&';
        query += item.name;
        if (item.value) query += "=" + *item.value;
    }
    // An empty list still leaves a present, empty query, so string() ends with "?".
    parts_.query = std::move(query);
}

void NSURLComponents::setQueryItems(const std::vector<NSURLQueryItem>& items) {
    std::vector<NSURLQueryItem> encoded;
    for (const auto& item : items) {
        encoded.push_back({text::percentEncode(item.name),
                           item.value ? std::optional(text::percentEncode(*item.value)) : std::nullopt});
    }
    setPercentEncodedQueryItems(encoded);
}

std::string NSURLComponents::string() const {
    return network::composeURL(parts_);
}

objc::Ref<NSURL> NSURLComponents::URL() const {
    // The composed text is parsed again. Encoded items holding characters a URL may not contain
    // make this nil.
    return NSURL::make(string());
}
