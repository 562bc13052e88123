#pragma once

#include <string>
#include <string_view>

namespace app {

// Spaces and tabs removed from both ends; line breaks stay.
std::string trimSpacesAndTabs(std::string_view text);

// Every line-break character as one space, so that a text fits one line.
std::string joinLines(std::string_view text);

// An unread count as a badge shows it: the number below 100, "99+" from 100 on.
std::string unreadBadgeText(int count);

} // namespace app
