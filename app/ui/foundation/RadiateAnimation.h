#pragma once

#include "platform/kit/View.h"

namespace app {

// A disc that pulses: once a second it grows from its own size to the given factors while fading out,
// centred on its middle. Layer-backed from creation. Main thread only.
class RadiateAnimation final : public kit::View {
public:
    explicit RadiateAnimation(const kit::Rect& frame = kit::Rect::zero());
    explicit RadiateAnimation(const kit::Coder& coder);

    // Replaces any running pulse (a second call does not add a second one).
    void startAnimatingWithScale(double scaleX, double scaleY);
    // Stops the pulse where it stands: scale and opacity stay as they were.
    void stopAnimating();

    // Keeps the disc shape (corner radius half the height) and re-anchors the layer at its centre.
    void draw(const kit::Rect& dirtyRect) override;
};

} // namespace app
