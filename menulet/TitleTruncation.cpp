/*
 * Shortens a title by whole graphemes, so that a cut never splits a combined character.
 */
#include "menulet/TitleTruncation.h"

#include "platform/foundation/Text.h"

#include <algorithm>
#include <vector>

namespace menulet {

namespace {

// The tab and the Unicode space separators (category Zs); not line breaks.
bool isWhiteSpace(const std::string& character)
{
    static const std::vector<std::string> kSpaces = {
        "\t",     " ",      "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
        "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u202F", "\u205F", "\u3000",
    };
    for (const auto& space : kSpaces)
        if (character == space)
            return true;
    return false;
}

} // namespace

std::string truncateTitle(std::string_view title, long maxChars)
{
    auto characters = foundation::Text::graphemes(title);
    // Raising a negative budget to 0 matters: cast directly to the unsigned type it would become
    // huge, and every title would seem to fit.
    if (characters.size() <= static_cast<std::size_t>(std::max(maxChars, 0L)))
        return std::string(title);
    // "Team sync call" with a budget of 6 keeps the 5 characters "Team ", loses the space at the
    // end, and becomes "Team...".
    const std::size_t kept = maxChars > 1 ? static_cast<std::size_t>(maxChars - 1) : 0;
    characters.resize(kept);
    std::size_t first = 0;
    std::size_t last = characters.size();
    while (first < last && isWhiteSpace(characters[first]))
        ++first;
    while (last > first && isWhiteSpace(characters[last - 1]))
        --last;
    std::string result;
    for (std::size_t index = first; index < last; ++index)
        result += characters[index];
    return result + "...";
}

} // namespace menulet
