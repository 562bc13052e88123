#pragma once

#include <string>
#include <string_view>

namespace menulet {

// A menu title cut to `maxChars` characters (user-perceived characters: an emoji or a letter with its
// combining marks counts once). A title that fits is returned unchanged, spaces and all; a longer one
// keeps its first `maxChars` - 1 characters without white space (Unicode space separators and the tab)
// at either end, followed by "...". A budget below 1 leaves no room for any of the title: a longer title
// then becomes "..." alone.
std::string truncateTitle(std::string_view title, long maxChars);

} // namespace menulet
