/*
 * Paints a solid block of known colour for tests to find in screen pixels; setColour only stores
 * the colour and requests a repaint, and draw does the painting.
 */
#pragma once

#include "platform/kit/View.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/Color.h"

namespace display::testing {

// A view that fills itself with one colour.
class Fill final : public kit::View {
public:
    Fill(kit::Rect frame, kit::Color colour)
        : View(frame)
        , _colour(colour)
    {
    }
    void setColour(kit::Color colour)
    {
        _colour = colour;
        // Without this the new colour would wait for some unrelated repaint.
        setNeedsDisplay(true);
    }
    void draw(const kit::Rect&) override
    {
        // Set before fill(), which paints with the current colour; the whole bounds are filled,
        // whatever rectangle was passed.
        _colour.setFill();
        kit::BezierPath::rect(bounds()).fill();
    }

private:
    kit::Color _colour;
};

} // namespace display::testing
