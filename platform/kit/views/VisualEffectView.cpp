#include "platform/kit/views/VisualEffectView.h"

namespace kit {

VisualEffectView::VisualEffectView(const Rect& frame)
    : View(frame)
{
    setWantsLayer(true);
}
VisualEffectView::VisualEffectView(const Coder& coder)
    : View(coder)
{
    setWantsLayer(true);
}

void VisualEffectView::setMaterial(VisualEffectMaterial material)
{
    _material = material;
    setNeedsDisplay(true);
}

void VisualEffectView::setBlendingMode(VisualEffectBlendingMode mode)
{
    _blendingMode = mode;
    setNeedsDisplay(true);
}

void VisualEffectView::setState(VisualEffectState state)
{
    _state = state;
    setNeedsDisplay(true);
}

void VisualEffectView::setEmphasized(bool emphasized)
{
    _emphasized = emphasized;
    setNeedsDisplay(true);
}

void VisualEffectView::setAppearanceName(std::string name)
{
    _appearance = std::move(name);
    setNeedsDisplay(true);
}

} // namespace kit
