#pragma once

#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"

namespace app {

// A filled rectangle. Drawing makes the view layer-backed at full layer opacity and fills the dirty
// rectangle with `backgroundColor` in the current context's compositing operation (source-over when
// there is none), so a translucent colour shows what lies behind. Main thread only.
class BackgroundFillView : public kit::View {
public:
    explicit BackgroundFillView(const kit::Rect& frame = kit::Rect::zero());
    explicit BackgroundFillView(const kit::Coder& coder);

    kit::Color backgroundColor() const { return _backgroundColor; }
    // Every assignment marks the view for redisplay.
    void setBackgroundColor(kit::Color color);

    void draw(const kit::Rect& dirtyRect) override;

private:
    kit::Color _backgroundColor = kit::Color::white();
};

// A filled rectangle with individually rounded corners, in flipped coordinates (the top edge is the
// minimum y). Every setter marks the view for redisplay. Drawing fills the path and clears any corner
// radius and background colour on the view's layer; the view does not make itself layer-backed. The
// radius is not limited by the view's size.
class RoundedBackgroundFillView final : public BackgroundFillView {
public:
    explicit RoundedBackgroundFillView(const kit::Rect& frame = kit::Rect::zero());
    explicit RoundedBackgroundFillView(const kit::Coder& coder);

    kit::CGFloat cornerRadius() const { return _cornerRadius; }
    void setCornerRadius(kit::CGFloat radius);
    bool roundedTopRight() const { return _roundedTopRight; }
    void setRoundedTopRight(bool rounded);
    bool roundedTopLeft() const { return _roundedTopLeft; }
    void setRoundedTopLeft(bool rounded);
    bool roundedBottomRight() const { return _roundedBottomRight; }
    void setRoundedBottomRight(bool rounded);
    bool roundedBottomLeft() const { return _roundedBottomLeft; }
    void setRoundedBottomLeft(bool rounded);

    bool isFlipped() const override { return true; }
    void draw(const kit::Rect& dirtyRect) override;

private:
    kit::CGFloat _cornerRadius = 4;
    bool _roundedTopRight = true;
    bool _roundedTopLeft = true;
    bool _roundedBottomRight = true;
    bool _roundedBottomLeft = true;
};

} // namespace app
