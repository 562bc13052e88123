#pragma once

#include "app/ui/controls/SimpleButton.h"

namespace app {

// The title-bar button that opens the support page about the application: the "help_black" image in
// every state on a clear background. A click asks the main window's model to open the page; a help
// button in any other window does nothing. Made from interface files only. Main thread only.
class HelpButton final : public SimpleButton {
public:
    HelpButton(Construction construction, const kit::Coder& coder);

    void onClick(kit::Control& sender);

protected:
    void customize() override;
};

} // namespace app
