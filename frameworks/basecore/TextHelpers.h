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

// A meeting ID that came from outside (a link, a launch URL, a typed text) as the service knows it: the
// digits it holds once the spaces and dashes people type between groups are removed ("123 456-789"
// gives "123456789"; spaces around it are ignored). Absent when anything else is in it or it does not
// begin and end with a digit, so "abc", "-1", "1e9" and ".." never reach a join.
std::optional<std::string> meetingIDDigits(std::string_view text);

// The text without any white space or line-break character, wherever it stands.
std::string removeWhitespacesAndNewlines(std::string_view text);

// The optional's text, or `fallback` when it has none.
inline std::string textOr(const std::optional<std::string>& text, std::string_view fallback)
{
    return text ? *text : std::string(fallback);
}

} // namespace basecore
