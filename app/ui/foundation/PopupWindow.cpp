#include "app/ui/foundation/PopupWindow.h"

namespace app {

void PopupWindow::mouseUp(const kit::Event& /*event*/)
{
    // The list as it stood when the event arrived: a handler may register another one.
    const auto handlers = _onClickHandlers;
    for (const auto& handler : handlers)
        handler();
}

} // namespace app
