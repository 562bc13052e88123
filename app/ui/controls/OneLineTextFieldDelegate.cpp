/*
 * Filters editing commands for a single-line field and flattens text that already holds line
 * breaks. The two work separately: `control` looks only at command names, so text that arrives
 * with breaks in it has to be passed through `joinedLines`.
 */
#include "app/ui/controls/OneLineTextFieldDelegate.h"

#include "platform/kit/editing/TextView.h"

namespace app {

bool OneLineTextFieldDelegate::control(kit::Control& /*control*/, kit::TextView& /*textView*/,
                                       std::string_view command)
{
    return ignoreNewlines(command);
}

bool OneLineTextFieldDelegate::ignoreNewlines(std::string_view command)
{
    return command == kit::commands::insertLineBreak ||
           command == kit::commands::insertNewlineIgnoringFieldEditor;
}

std::string OneLineTextFieldDelegate::joinedLines(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Skips the "\n" of a "\r\n" pair, so "a\r\nb" becomes "a b" with one space, while
            // "a\n\nb" gets two. The length check comes first because a "\r" may be the last
            // character.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            result.push_back(' ');
        } else {
            result.push_back(c);
        }
    }
    return result;
}

} // namespace app
