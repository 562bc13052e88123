#pragma once

#include "platform/kit/events/Event.h"

#include <cstdint>

namespace kit::detail {

// The modifiers to hold for a menu item's key equivalent mask on this desktop, where the command key is
// Ctrl: an item's Command becomes Ctrl. The Super key chooses no item.
inline std::uint64_t desktopModifierMask(std::uint64_t modifierMask)
{
    return (modifierMask & modifierCommand) ? (modifierMask & ~modifierCommand) | modifierControl
                                            : modifierMask;
}

} // namespace kit::detail
