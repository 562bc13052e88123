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

} // namespace app
