#include "app/sidepanel/Roster/RosterNameTextField.h"

#include "app/ui/foundation/Colors.h"
#include "platform/kit/editing/TextView.h"

namespace app {

bool RosterNameTextField::becomeFirstResponder()
{
    bool became = kit::TextField::becomeFirstResponder();
    if (auto* editor = currentEditor())
        editor->setInsertionPointColor(Colors::fiftyShadesDarker());
    return became;
}

} // namespace app
