#include "platform/kit/Panel.h"

#include <fmt/format.h>

namespace kit {

Panel::Panel(const Rect& contentRect, unsigned styleMask, BackingStoreType backing, bool defer,
             const std::shared_ptr<Screen>& screen)
    : Window(contentRect, styleMask, backing, defer, screen)
{
    setHidesOnDeactivate(!(styleMask & WindowStyleMask::nonactivatingPanel));
    setReleasedWhenClosed(false);
}

void Panel::setFloatingPanel(bool floating)
{
    _floating = floating;
    setLevel(floating ? WindowLevel::floating : WindowLevel::normal);
}

std::string Panel::description() const
{
    return fmt::format("<NSPanel: {}>", fmt::ptr(this));
}

} // namespace kit
