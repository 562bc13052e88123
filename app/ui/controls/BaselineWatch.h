#pragma once

#include "platform/kit/controls/TextField.h"

#include <optional>

namespace app {

// Asks the superview to lay out again when the field's baseline lies at another depth than at the
// last call (a new font), for superviews that keep gaps under it (the fancy text fields). Call it from
// the field's `layout()`.
inline void noteBaselineDepth(kit::TextField& field, std::optional<kit::CGFloat>& last)
{
    const kit::CGFloat depth = field.bounds().height() - field.lastBaselineOffsetFromBottom();
    if (last && *last != depth) {
        if (kit::View* superview = field.superview())
            superview->setNeedsLayout(true);
    }
    last = depth;
}

} // namespace app
