#pragma once

#include "platform/kit/controls/TextField.h"

namespace app {

// The roster row's name: a text field whose editor, once it takes the focus, draws its insertion point
// in the roster's dark text colour.
class RosterNameTextField final : public kit::TextField {
public:
    using kit::TextField::TextField;
    bool becomeFirstResponder() override;
};

} // namespace app
