#pragma once

#include "platform/update/Appcast.h"

#include <optional>
#include <string>
#include <string_view>

namespace update {

// Reads an appcast feed: an RSS document whose channel lists its items, newest first. Each item gives
// its version in <qvx:version> (else the enclosure's qvx:version attribute), its notes in
// <description>, and its payload in <enclosure url=... length=... qvx:edSignature=...>. Every child
// element that holds only text is also kept by name in the item's properties ("qvx:minVersion").
//
// Absent, with `error` set, when the text is not such a feed; items without a version or a payload
// are left out.
std::optional<Appcast> parseAppcast(std::string_view xml, std::string* error = nullptr);

} // namespace update
