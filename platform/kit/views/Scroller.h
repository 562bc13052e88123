#pragma once

#include "platform/kit/View.h"

namespace kit {

enum class ScrollerStyle { legacy = 0, overlay = 1 };

enum class ScrollerPart { noPart = 0, knob = 2, knobSlot = 6 };

// One scroll bar of a scroll view: a knob in a slot, the knob as long as the visible part is of the
// whole (`knobProportion`) and as far along as the scroll position (`doubleValue`, 0 at the top or
// left, 1 at the bottom or right). Vertical when taller than wide.
//
// Drawing goes through `drawKnobSlot` and `drawKnob`, which subclasses override for their own look
// (a slot that draws nothing, say). The scroll view places its scrollers, keeps their values, and
// shows overlay scrollers only while they flash or the view scrolls.
class Scroller : public View {
public:
    static constexpr CGFloat kLegacyWidth = 15;
    static constexpr CGFloat kOverlayWidth = 11;
    static CGFloat scrollerWidth(ScrollerStyle style)
    {
        return style == ScrollerStyle::legacy ? kLegacyWidth : kOverlayWidth;
    }

    explicit Scroller(const Rect& frame = Rect::zero());

    bool isVertical() const { return frame().height() >= frame().width(); }
    double doubleValue() const { return _value; }
    void setDoubleValue(double value);
    CGFloat knobProportion() const { return _knobProportion; }
    void setKnobProportion(CGFloat proportion);
    ScrollerStyle scrollerStyle() const { return _style; }
    void setScrollerStyle(ScrollerStyle style);

    // The part's rectangle in the scroller's coordinates.
    Rect rectForPart(ScrollerPart part) const;

    virtual void drawKnobSlot(const Rect& slotRect, bool highlight);
    virtual void drawKnob();
    void draw(const Rect& dirtyRect) override;
    bool isFlipped() const override { return true; }
    // Scrollers are moved by scrolling, not by dragging their knobs: clicks pass through to the content
    // under an overlay scroller (and to the scroll view beside a legacy one).
    View* hitTest(Point /*point*/) override { return nullptr; }

private:
    double _value = 0;
    CGFloat _knobProportion = 1;
    ScrollerStyle _style = ScrollerStyle::overlay;
};

} // namespace kit
