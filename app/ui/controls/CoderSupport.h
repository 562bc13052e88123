#pragma once

#include "platform/kit/Coder.h"
#include "platform/kit/View.h"

namespace app {

// Gives a view made from a frame the attributes an interface file recorded for it (identifier, tag,
// hidden, autoresizing), for kit views that have no coder initialiser of their own.
inline void applyCoder(kit::View& view, const kit::Coder& coder)
{
    view.setIdentifier(coder.identifier);
    view.setTag(coder.tag);
    view.setHidden(coder.hidden);
    view.setTranslatesAutoresizingMaskIntoConstraints(coder.translatesAutoresizingMaskIntoConstraints);
    if (coder.autoresizingMask)
        view.setAutoresizingMask(*coder.autoresizingMask);
}

} // namespace app
