#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

// Shows a few text emoticons of a chat message as emoji. For display only: what is sent and stored
// stays as typed. Matches are literal, case-sensitive and without word boundaries; every occurrence
// counts. The keyword ":corvana:" is replaced first, so that in ":corvana:)" it keeps its closing colon.
class EmoticonConverter final {
public:
    // The pairs in the order they are applied; no replacement contains a key.
    static const std::vector<std::pair<std::string_view, std::string_view>>& emoticonMap();

    std::string convert(std::string text) const;
};

} // namespace app
