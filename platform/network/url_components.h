#pragma once
// Taking an address apart and putting it together: NSURLComponents and its query items.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/network/url.h"

struct NSURLQueryItem {
    std::string name;
    std::optional<std::string> value;  // nothing for an item without "="

    bool operator==(const NSURLQueryItem&) const = default;
};

class NSURLComponents {
public:
    // componentsWithString: / componentsWithURL:; nothing when the text is not a URL.
    static std::optional<NSURLComponents> make(std::string_view text);
    static NSURLComponents make(const NSURL& url);

    const NSURL::Parts& parts() const { return parts_; }
    // The items of the query, percent-decoded ("+" stays "+"); empty without a query.
    std::vector<NSURLQueryItem> queryItems() const;
    // setQueryItems:. Names and values are percent-encoded with the query set, which leaves "&", "=" and
    // "+" as they are, as the platform does: a value holding them changes the query's meaning.
    void setQueryItems(const std::vector<NSURLQueryItem>& items);
    // setPercentEncodedQueryItems:: the items go in as they are, already encoded.
    void setPercentEncodedQueryItems(const std::vector<NSURLQueryItem>& items);
    std::vector<NSURLQueryItem> percentEncodedQueryItems() const;

    objc::Ref<NSURL> URL() const;
    std::string string() const;

private:
    explicit NSURLComponents(NSURL::Parts parts) : parts_(std::move(parts)) {}
    NSURL::Parts parts_;
};
