#include "platform/kit/views/Scroller.h"

#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/GraphicsContext.h"

#include <algorithm>

namespace kit {

namespace {
constexpr CGFloat kMinimumKnobLength = 18;
constexpr CGFloat kKnobInset = 2;
} // namespace

Scroller::Scroller(const Rect& frame)
    : View(frame)
{
}

void Scroller::setDoubleValue(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    if (value == _value)
        return;
    _value = value;
    setNeedsDisplay(true);
}

void Scroller::setKnobProportion(CGFloat proportion)
{
    proportion = std::clamp<CGFloat>(proportion, 0, 1);
    if (proportion == _knobProportion)
        return;
    _knobProportion = proportion;
    setNeedsDisplay(true);
}

void Scroller::setScrollerStyle(ScrollerStyle style)
{
    _style = style;
    setNeedsDisplay(true);
}

Rect Scroller::rectForPart(ScrollerPart part) const
{
    Rect slot = bounds();
    if (part == ScrollerPart::knobSlot)
        return slot;
    if (part != ScrollerPart::knob || _knobProportion >= 1)
        return Rect::zero();
    bool vertical = isVertical();
    CGFloat length = vertical ? slot.height() : slot.width();
    CGFloat knob = std::min(length, std::max(kMinimumKnobLength, length * _knobProportion));
    CGFloat offset = (length - knob) * _value;
    if (vertical)
        return {kKnobInset, offset, std::max<CGFloat>(0, slot.width() - 2 * kKnobInset), knob};
    return {offset, kKnobInset, knob, std::max<CGFloat>(0, slot.height() - 2 * kKnobInset)};
}

void Scroller::drawKnobSlot(const Rect& slotRect, bool /*highlight*/)
{
    // Overlay scrollers float over the content without a slot.
    if (_style == ScrollerStyle::overlay)
        return;
    if (auto* context = GraphicsContext::current()) {
        context->setFillColor(Color::white(0.98));
        context->fillRect(slotRect);
    }
}

void Scroller::drawKnob()
{
    Rect knob = rectForPart(ScrollerPart::knob);
    auto* context = GraphicsContext::current();
    if (!context || knob.isEmpty())
        return;
    CGFloat radius = std::min(knob.width(), knob.height()) / 2;
    context->setFillColor(Color::white(0, 0.5));
    context->fillPath(BezierPath::roundedRect(knob, radius, radius));
}

void Scroller::draw(const Rect& /*dirtyRect*/)
{
    drawKnobSlot(rectForPart(ScrollerPart::knobSlot), false);
    drawKnob();
}

} // namespace kit
