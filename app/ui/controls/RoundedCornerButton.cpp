/*
 * Draws a button background with a free choice of rounded corners. Corner, hover and press changes
 * and background refreshes end in a redisplay request; the look itself is worked out in draw(),
 * which fills a path with the current state's colour, lets the base class draw over it and then
 * clears the layer's own rounding and background.
 */
#include "app/ui/controls/RoundedCornerButton.h"

#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/layers/Layer.h"

namespace app {

std::shared_ptr<RoundedCornerButton> RoundedCornerButton::create(const kit::Rect& frame)
{
    return make<RoundedCornerButton>(frame);
}

std::shared_ptr<RoundedCornerButton> RoundedCornerButton::create(const kit::Coder& coder, std::string title)
{
    return make<RoundedCornerButton>(coder, std::move(title));
}

void RoundedCornerButton::customize()
{
    // hover() and down() can be used here because the built-in set-up runs before customize().
    const talvo::UntypedProperty* triggers[] = {roundedTopLeft.get(),    roundedTopRight.get(),
                                                roundedBottomLeft.get(), roundedBottomRight.get(),
                                                hover().get(),           down().get()};
    for (const auto* property : triggers) {
        property->onChange(lifetime(), [weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->setNeedsDisplay(true);
        });
    }
}

void RoundedCornerButton::updateBackgroundColor()
{
    setNeedsDisplay(true);
}

void RoundedCornerButton::draw(const kit::Rect& dirtyRect)
{
    // Flipped coordinates: the minimum y is the top edge.
    const kit::Rect box = bounds();
    const kit::CGFloat radius = cornerRadiusValue();
    auto r = [radius](const talvo::ConnectableProperty<bool>& corner) {
        // A square corner gives an inset of 0, so the straight edges run right into it and its
        // curve is skipped.
        return corner.value() ? radius : 0.0;
    };

    kit::BezierPath path;
    path.move({box.minX() + r(*roundedTopLeft), box.minY()});
    path.line({box.maxX() - r(*roundedTopRight), box.minY()});
    // The curve starts where the edge stopped, ends one radius down the side and has both control
    // points on the corner. In a 100 by 40 box at the origin with radius 10 it runs from (90, 0)
    // to (100, 10).
    if (roundedTopRight->value())
        path.curve({box.maxX(), box.minY() + radius}, {box.maxX(), box.minY()}, {box.maxX(), box.minY()});
    path.line({box.maxX(), box.maxY() - r(*roundedBottomRight)});
    if (roundedBottomRight->value())
        path.curve({box.maxX() - radius, box.maxY()}, {box.maxX(), box.maxY()}, {box.maxX(), box.maxY()});
    path.line({box.minX() + r(*roundedBottomLeft), box.maxY()});
    if (roundedBottomLeft->value())
        path.curve({box.minX(), box.maxY() - radius}, {box.minX(), box.maxY()}, {box.minX(), box.maxY()});
    path.line({box.minX(), box.minY() + r(*roundedTopLeft)});
    if (roundedTopLeft->value())
        path.curve({box.minX() + radius, box.minY()}, {box.minX(), box.minY()}, {box.minX(), box.minY()});
    path.close();

    if (const auto& fill = valueFromButtonStateSet(backgroundColor->value())) {
        fill->setFill();
        path.fill();
    }

    SimpleButton::draw(dirtyRect);
    // The base draw() sets a corner radius on the layer, so this reset has to come after it. A
    // layer background would fill the area outside the rounded corners.
    if (const auto& backing = layer()) {
        backing->setCornerRadius(0);
        backing->setBackgroundColor(std::nullopt);
    }
}

} // namespace app
