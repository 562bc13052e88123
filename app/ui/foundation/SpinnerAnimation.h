#pragma once

#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"

#include <cstdint>
#include <memory>

namespace kit {
class Animation;
class AnimationGroup;
class BasicAnimation;
} // namespace kit

namespace app {

class SpinnerShapeLayer;

// The application's waiting indicator: over a faint full-circle track, an arc grows out of the
// circle's end point to three quarters of it (1 s) and retracts into its start point (1 s) while it
// turns once, and the cycle repeats every 2 s while the view is in a view hierarchy.
//
// The look (`strokeColor`, `tracerColor`, `strokeWidth`, `width`, `height`) applies when layers are
// next built: the track once, at the first layer update; each arc when its cycle begins. Track and arc
// are sized from `width` × `height`, not from the bounds, so the owner sizes the view to match.
//
// `start()` begins a cycle half a second later. At most one arc ever runs: a start while an arc runs
// or a start is already pending does nothing, and `stop()` cancels a pending start as well as removing
// a running arc, so start–stop–start within the delay leaves exactly one arc, and a stop within the
// delay leaves none. The view never stops by itself when hidden; its owner calls `stop()`.
//
// Held in a `std::shared_ptr` (the delayed steps and the animation callbacks hold it weakly). The
// view is layer-backed from creation. Main thread only.
class SpinnerAnimation final : public kit::View {
public:
    explicit SpinnerAnimation(const kit::Rect& frame = kit::Rect::zero());
    explicit SpinnerAnimation(const kit::Coder& coder);
    ~SpinnerAnimation() override;

    kit::Color strokeColor = kit::Color::white();
    kit::Color tracerColor = kit::Color::white();
    kit::CGFloat strokeWidth = 4;
    kit::CGFloat width = 75;
    kit::CGFloat height = 75;

    void start();
    void stop();

    // Whether an arc is running, and whether a start is waiting for its delay.
    bool isAnimating() const { return _animatingStroke != nullptr; }
    bool hasPendingStart() const { return _pendingStart != 0; }
    // The moving arc while one runs (null when idle), and the container that holds track and arc.
    const std::shared_ptr<SpinnerShapeLayer>& animatingStroke() const { return _animatingStroke; }
    const std::shared_ptr<kit::View>& rotatedContainer() const { return _rotatedContainer; }

    bool wantsUpdateLayer() const override { return true; }
    // Builds the container and the track on the first call; does nothing afterwards.
    void updateLayer() override;

    // Advances the cycle when a phase of the stroke group ends.
    void animationDidStop(kit::Animation& animation, bool finished);

    static constexpr double kStartDelay = 0.5;
    static constexpr double kContainerTurnDelay = 0.3;

private:
    void setUp();
    void beginCycle();

    std::shared_ptr<SpinnerShapeLayer> _animatingStroke;
    std::shared_ptr<kit::BasicAnimation> _strokeStart;
    std::shared_ptr<kit::BasicAnimation> _strokeEnd;
    std::shared_ptr<kit::BasicAnimation> _rotation;
    std::shared_ptr<kit::AnimationGroup> _strokeAnimationGroup;
    bool _updateLayerOnce = false;
    std::shared_ptr<kit::View> _rotatedContainer;
    // The ticket of the start waiting for its delay, 0 when none; a stop or a new ticket voids it.
    std::uint64_t _pendingStart = 0;
    std::uint64_t _lastTicket = 0;
};

} // namespace app
