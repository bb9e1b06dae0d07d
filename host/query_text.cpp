#include "host/query_text.h"

#include <optional>

#include "platform/foundation/nsnumber.h"
#include "platform/foundation/nsstring.h"
#include "platform/text/percent_encoding.h"

namespace host {
namespace {

constexpr text::AllowedCharacters kUnreserved{
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"};

std::optional<std::string> textOf(const objc::Object* value) {
    if (auto s = stringValue(value)) return s;
    if (auto* number = objc::cast<NSNumber>(const_cast<objc::Object*>(value))) return number->stringValue();
    return std::nullopt;
}

objc::Ref<NSString> decoded(std::string_view part) {
    return NSString::make(text::percentDecode(part).value_or(std::string(part)));
}

}  // namespace

std::string encodeQuery(const NSDictionary* items) {
    std::string out;
    for (const auto& [key, value] : items->entries()) {
        auto name = textOf(key), text = textOf(value);
        if (!name || !text) continue;
        if (!out.empty()) out += '&';
        out += text::percentEncode(*name, kUnreserved) + '=' + text::percentEncode(*text, kUnreserved);
    }
    return out;
}

objc::Ref<NSDictionary> decodeQuery(std::string_view text, std::string_view separator) {
    auto items = NSMutableDictionary::make();
    while (!text.empty()) {
        std::size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
        std::string_view item = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + separator.size());
        if (item.empty()) continue;
        std::size_t equals = item.find('=');
        std::string_view name = item.substr(0, equals);
        std::string_view value =
            equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1);
        items->setObject(decoded(value), decoded(name));
    }
    return NSDictionary::make(items->entries());
}

}  // namespace host
