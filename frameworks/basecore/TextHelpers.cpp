#include "frameworks/basecore/TextHelpers.h"

#include "platform/foundation/Text.h"

namespace basecore {

std::string meetingIDFormat(std::string_view meetingID)
{
    std::string trimmed = foundation::Text::trimmingWhitespaceAndNewlines(meetingID);
    if (!foundation::Text::isAsciiDigits(trimmed))
        return std::string(meetingID);
    std::string formatted;
    std::size_t index = 0;
    while (index < trimmed.size()) {
        std::size_t remaining = trimmed.size() - index;
        std::size_t group = remaining == 4 ? 4 : 3;
        if (!formatted.empty())
            formatted += ' ';
        formatted.append(trimmed, index, group);
        index += group;
    }
    return formatted;
}

std::optional<std::string> meetingIDDigits(std::string_view text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // Separators stand between digits only: "-1" is a negative number, not an ID.
    if (text.empty() || !isDigit(text.front()) || !isDigit(text.back()))
        return std::nullopt;
    std::string digits;
    for (char c : text) {
        if (isDigit(c))
            digits.push_back(c);
        else if (c != ' ' && c != '-')
            return std::nullopt;
    }
    return digits;
}

std::string removeWhitespacesAndNewlines(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    std::size_t offset = 0;
    while (offset < text.size()) {
        auto decoded = foundation::Text::decodeScalar(text, offset);
        if (!foundation::Text::isWhitespace(decoded.scalar) && !foundation::Text::isNewline(decoded.scalar)) {
            if (decoded.wellFormed)
                result.append(text.substr(offset, decoded.byteLength));
            else
                foundation::Text::appendScalar(result, decoded.scalar);
        }
        offset += decoded.byteLength;
    }
    return result;
}

} // namespace basecore
