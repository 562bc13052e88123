/*
 * Gives rendering tests a view whose single colour is easy to find again in a bitmap, and a
 * tolerant comparison for the pixels read back. The view records its draws, so a test can tell a
 * repainted view from one left alone.
 */
#pragma once

#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/ImageRep.h"

#include "tests/support/TestFonts.h"

#include <cmath>
#include <memory>

namespace render::testing {

// A view that fills its bounds with one colour and counts its draws.
class FillView : public kit::View {
public:
    FillView(const kit::Rect& frame, kit::Color color, bool flipped = false)
        : View(frame)
        , _color(color)
        , _flipped(flipped)
    {
    }
    bool isFlipped() const override { return _flipped; }
    void draw(const kit::Rect& dirtyRect) override
    {
        ++draws;
        lastDirtyRect = dirtyRect;
        _color.setFill();
        // Fills the whole bounds whatever part is dirty; keeping the paint inside the damage is
        // left to the clip.
        kit::rectFill(bounds());
    }
    void setColor(kit::Color color)
    {
        _color = color;
        setNeedsDisplay(true);
    }

    int draws = 0;
    kit::Rect lastDirtyRect;

private:
    kit::Color _color;
    bool _flipped;
};

// Alpha counts too. The default tolerance is about five steps of an 8-bit channel (0.02 * 255 =
// 5.1).
inline bool near(const kit::Color& a, const kit::Color& b, double tolerance = 0.02)
{
    return std::abs(a.redComponent() - b.redComponent()) <= tolerance &&
           std::abs(a.greenComponent() - b.greenComponent()) <= tolerance &&
           std::abs(a.blueComponent() - b.blueComponent()) <= tolerance &&
           std::abs(a.alphaComponent() - b.alphaComponent()) <= tolerance;
}

} // namespace render::testing
