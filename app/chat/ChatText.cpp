/*
 * Small text helpers for the chat, which keep no state and return new strings.
 */
#include "app/chat/ChatText.h"

#include "platform/foundation/Localization.h"
#include "platform/foundation/Text.h"

namespace app {

std::string trimSpacesAndTabs(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    // A non-blank character is known to exist here, so last is valid: two spaces, "hi" and a tab
    // give first 2, last 3 and length 2.
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

std::string joinLines(std::string_view text)
{
    return foundation::Text::replacingNewlines(text, " ");
}

std::string unreadBadgeText(int count)
{
    if (count < 100)
        return std::to_string(count);
    return foundation::localized("99+", "comments exceed three digits, stop at 99 and append a plus sign");
}

} // namespace app
