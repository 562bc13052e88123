#pragma once

#include "platform/kit/controls/TextFieldDelegate.h"

#include <string>
#include <string_view>

namespace app {

// Keeps a single-line field single-line: swallows the two commands that would insert a line break
// ("insertLineBreak:", "insertNewlineIgnoringFieldEditor:"). "insertNewline:" still ends editing and
// sends the field's action; every other command behaves as usual.
class OneLineTextFieldDelegate final : public kit::TextFieldDelegate {
public:
    bool control(kit::Control& control, kit::TextView& textView, std::string_view command) override;

    // True exactly for the two line-break commands.
    static bool ignoreNewlines(std::string_view command);
    // `text` with every line break, typed or pasted ("\r\n", "\r" or "\n"), made one space.
    static std::string joinedLines(std::string_view text);
};

} // namespace app
