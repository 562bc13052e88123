#pragma once

#include "platform/foundation/TextRange.h"

#include <string>
#include <string_view>
#include <vector>

namespace kit {

// A link found in plain text: where it is (UTF-16 code units) and the URL it stands for.
struct DetectedLink {
    foundation::TextRange range;
    std::string url;

    bool operator==(const DetectedLink&) const = default;
};

// Finds web addresses ("https://…", "http://…", "www.…", which becomes "http://www.…") and mail
// addresses ("name@host.tld", which becomes "mailto:name@host.tld") in a text, as the automatic link
// detection of text views does. A link runs to the next white space; trailing punctuation (". , ; : ! ?"
// and quotes, and a closing bracket without its opening one) is left out of it.
std::vector<DetectedLink> detectLinks(std::u16string_view text);

} // namespace kit
