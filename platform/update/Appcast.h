#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace update {

// One release of an appcast feed.
struct AppcastItem {
    std::string versionString;
    std::optional<std::string> displayVersionString;
    // The release notes as HTML.
    std::optional<std::string> itemDescription;
    // Every element of the item that holds only text, by its qualified name ("qvx:minVersion").
    std::map<std::string, std::string> propertiesDictionary;
    // The payload: where it is, how many bytes it has and its Ed25519 signature (base64).
    std::string enclosureURL;
    std::int64_t contentLength = 0;
    std::string edSignature;

    bool operator==(const AppcastItem&) const = default;
};

// An appcast feed: its items, newest first, as the feed lists them.
struct Appcast {
    std::vector<AppcastItem> items;

    bool operator==(const Appcast&) const = default;
};

} // namespace update
