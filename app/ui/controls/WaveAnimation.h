#pragma once

#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"

#include <memory>

namespace kit {
class Animation;
}

namespace app {

// A square of concentric discs in one colour, invisible at rest, that pulses on request: each pulse
// fades in over 1 s, grows from a tenth of its size to full size over 2.75 s and fades out over its last
// half second. `animate(true)` starts pulses that follow one another until `animate(false)`, which
// lets the current pulse finish. The pulse's fade is the layer's opacity; at rest it is 0.
//
// States: idle (no run asked, none running), running (repeats asked, a pulse under way), stopping (no
// repeat asked, the last pulse under way). Made with `create`. Main thread only.
class WaveAnimation final : public kit::View {
public:
    static constexpr double kFadeInDuration = 1.0;
    static constexpr double kScaleDuration = 2.75;
    static constexpr double kFadeOutBegin = 2.25;
    static constexpr double kFadeOutDuration = 0.5;

    static std::shared_ptr<WaveAnimation> create(const kit::Rect& frame);
    explicit WaveAnimation(const kit::Rect& frame);

    kit::Color ringColor = kit::Color::fromBytes(114, 217, 162);
    bool needToRunAnimation() const { return _needToRunAnimation; }
    bool animationIsCurrentlyRunning() const { return _animationIsCurrentlyRunning; }

    int numberOfRings() const { return _numberOfRings; }
    // Removes every subview and builds the discs anew from the current width. A negative number stops
    // the program.
    void setNumberOfRings(int rings);

    void animate(bool run);
    // One pulse now.
    void fireAnimation();

    bool wantsUpdateLayer() const override { return true; }
    void updateLayer() override;

    // The fade-out's end, finished or not.
    void animationDidStop(kit::Animation& animation, bool finished);

private:
    void commonSetUp();
    void buildRings();

    int _numberOfRings = 4;
    bool _needToRunAnimation = false;
    bool _animationIsCurrentlyRunning = false;
};

} // namespace app
