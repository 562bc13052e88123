#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace basecore {

// The display form of a meeting ID: an ID of ASCII digits in groups of three from the left, separated
// by one space, with a lone last digit joined to the group before it ("123 456 789", "123 456 7890",
// "1234"). Any other text (a personal-room name, a half-typed ID with other characters) is shown as it
// is. White space around the ID is ignored.
std::string meetingIDFormat(std::string_view meetingID);

// The text without any white space or line-break character, wherever it stands.
std::string removeWhitespacesAndNewlines(std::string_view text);

// The optional's text, or `fallback` when it has none.
inline std::string textOr(const std::optional<std::string>& text, std::string_view fallback)
{
    return text ? *text : std::string(fallback);
}

} // namespace basecore
