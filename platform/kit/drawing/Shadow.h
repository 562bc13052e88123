#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"

namespace kit {

// A drop shadow for what is drawn next. The offset is in the window's y-up space whatever the view's
// flipping (a negative height falls below); the blur radius is in points. The default shadow is
// empty: black at a third of opacity, no offset and no blur, so it shows only once given an offset
// or a blur.
class Shadow {
public:
    Shadow() = default;
    Shadow(Color color, CGFloat blurRadius, Size offset)
        : _color(color)
        , _blurRadius(blurRadius)
        , _offset(offset)
    {
    }

    Color shadowColor() const { return _color; }
    void setShadowColor(Color color) { _color = color; }
    CGFloat shadowBlurRadius() const { return _blurRadius; }
    void setShadowBlurRadius(CGFloat radius) { _blurRadius = radius < 0 ? 0 : radius; }
    Size shadowOffset() const { return _offset; }
    void setShadowOffset(Size offset) { _offset = offset; }

    // Whether drawing with it shows anything beside the drawing itself.
    bool isVisible() const
    {
        return _color.alphaComponent() > 0 && (_blurRadius > 0 || _offset.width != 0 || _offset.height != 0);
    }

    // Makes it the shadow of the current graphics context until its state is restored.
    void set() const;

    friend bool operator==(const Shadow&, const Shadow&) = default;

private:
    Color _color = Color::black().withAlphaComponent(1.0 / 3);
    CGFloat _blurRadius = 0;
    Size _offset;
};

} // namespace kit
