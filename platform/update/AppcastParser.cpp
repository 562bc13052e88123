/*
 * Turns the XML of an update feed into an `Appcast`, keeping the items in feed order without
 * sorting them. Malformed XML or a missing channel fails the whole parse, while an item without a
 * version, a URL or a valid length is dropped on its own. A feed with no usable item therefore
 * gives an empty `Appcast`, not nullopt.
 */
#include "platform/update/AppcastParser.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>

namespace update {

namespace {

// The number must fill the whole text: "1024" gives 1024, while "1024 KB", "-5", an empty text or
// a value too large for 64 bits gives nullopt.
std::optional<std::int64_t> length(const char* text)
{
    std::int64_t value = 0;
    const char* end = text + std::strlen(text);
    auto [stop, failure] = std::from_chars(text, end, value);
    if (failure != std::errc() || stop != end || value < 0)
        return std::nullopt;
    return value;
}

// Also true for an element without children, which is then recorded with an empty string.
bool holdsOnlyText(const pugi::xml_node& node)
{
    for (auto child : node.children())
        if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata)
            return false;
    return true;
}

} // namespace

std::optional<Appcast> parseAppcast(std::string_view xml, std::string* error)
{
    // `error` may be null, and is written only on failure.
    auto fail = [error](std::string message) -> std::optional<Appcast> {
        if (error)
            *error = std::move(message);
        return std::nullopt;
    };
    pugi::xml_document document;
    // No entity or doctype processing beyond pugixml's fixed set: a feed cannot pull in other files.
    auto result = document.load_buffer(xml.data(), xml.size(), pugi::parse_default & ~pugi::parse_doctype);
    if (!result)
        return fail(std::string("The update feed is not valid XML: ") + result.description());
    auto channel = document.child("rss").child("channel");
    if (!channel)
        return fail("The update feed has no channel");

    Appcast appcast;
    for (auto node : channel.children("item")) {
        AppcastItem item;
        for (auto child : node.children()) {
            if (child.type() == pugi::node_element && holdsOnlyText(child))
                item.propertiesDictionary[child.name()] = child.text().as_string();
        }
        // Without an enclosure this is a null handle whose attributes read as empty, so the check
        // below drops the item.
        auto enclosure = node.child("enclosure");
        item.versionString = node.child("qvx:version").text().as_string();
        if (item.versionString.empty())
            item.versionString = enclosure.attribute("qvx:version").as_string();
        if (auto display = node.child("qvx:shortVersionString"))
            item.displayVersionString = display.text().as_string();
        if (auto description = node.child("description"))
            item.itemDescription = description.text().as_string();
        item.enclosureURL = enclosure.attribute("url").as_string();
        item.edSignature = enclosure.attribute("qvx:edSignature").as_string();
        auto size = length(enclosure.attribute("length").as_string());
        if (item.versionString.empty() || item.enclosureURL.empty() || !size)
            continue;
        item.contentLength = *size;
        appcast.items.push_back(std::move(item));
    }
    return appcast;
}

} // namespace update
