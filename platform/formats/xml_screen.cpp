// Walks the tags of an XML property list without building anything: nesting depth, value count, and no
// document type with an internal subset (the only place where entities, and so external files, can be
// declared).
#include <string>
#include <string_view>

#include "platform/formats/property_list_screen.h"

namespace formats {
namespace {

std::string_view elementName(std::string_view tag) {
    return tag.substr(0, tag.find_first_of(" \t\r\n/"));
}

bool isContainer(std::string_view name) {
    return name == "array" || name == "dict";
}

}  // namespace

std::string screenXmlPropertyList(std::string_view text, const ReadLimits& limits) {
    // Not XML at all, and libplist 2.2 aborts the process on a NUL inside a key.
    if (text.find('\0') != std::string_view::npos) return "the XML text holds a NUL byte";
    int depth = 0;
    std::size_t values = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
        std::string_view rest = text.substr(at);
        std::string_view terminator = rest.starts_with("<!--")        ? "-->"
                                      : rest.starts_with("<![CDATA[") ? "]]>"
                                                                      : ">";
        if (rest.starts_with("<!DOCTYPE")) {
            std::size_t end = rest.find_first_of("[>");
            if (end != std::string_view::npos && rest[end] == '[')
                return "an XML property list may not declare its own document type (entities are refused)";
        }
        std::size_t end = rest.find(terminator);
        if (end == std::string_view::npos) return "the XML text ends inside a tag";
        std::string_view tag = rest.substr(1, end - 1);
        at += end + terminator.size();
        if (terminator != ">" || tag.starts_with('!') || tag.starts_with('?')) continue;
        if (tag.starts_with('/')) {
            if (isContainer(elementName(tag.substr(1)))) --depth;
            continue;
        }
        if (++values > limits.maxValues) return tooManyValues(limits.maxValues);
        if (isContainer(elementName(tag)) && !tag.ends_with('/') && ++depth > limits.maxDepth)
            return tooDeep(limits.maxDepth);
    }
    return {};
}

}  // namespace formats
