/*
 * Fills one of two mirrored triangles, computed from the current bounds at each draw, so a change
 * of direction needs only a redraw.
 */
#include "app/ui/foundation/ContextualPointer.h"

#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/Color.h"

namespace app {

ContextualPointer::ContextualPointer(ArrowDirection direction, const kit::Rect& frame)
    : kit::View(frame)
    , _direction(direction)
{
}

void ContextualPointer::setArrowDirection(ArrowDirection direction)
{
    // Setting the same direction again costs no redraw.
    if (_direction == direction)
        return;
    _direction = direction;
    setNeedsDisplay(true);
}

void ContextualPointer::draw(const kit::Rect& /*dirtyRect*/)
{
    // Unflipped coordinates: y grows upwards, so `up` has its tip at the maximum y.
    const kit::Rect box = bounds();
    kit::BezierPath triangle;
    if (_direction == ArrowDirection::up) {
        // In bounds 20 wide and 10 high with origin zero, `up` runs (0,0), (10,10), (20,0); the
        // other branch runs (0,10), (10,0), (20,10).
        triangle.move({box.minX(), box.minY()});
        triangle.line({box.midX(), box.maxY()});
        triangle.line({box.maxX(), box.minY()});
    } else {
        triangle.move({box.minX(), box.maxY()});
        triangle.line({box.midX(), box.minY()});
        triangle.line({box.maxX(), box.maxY()});
    }
    triangle.close();
    kit::Color::white().setFill();
    triangle.fill();
}

} // namespace app
