#pragma once

#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <optional>

namespace kit {
class Animation;
class AnimationGroup;
class BasicAnimation;
class ImageView;
class ShapeLayer;
} // namespace kit

namespace app {

enum class LoadingAnimationState { notAnimating, animating, readyToStop };

// The spinner of controls that end in a verdict: a thin circle (diameter = height − 2, 1-point line,
// centred) that alternately erases and redraws itself (0.75 s each) while it turns once every 0.75 s.
// A stop takes effect at the end of the phase under way: the circle fades out and a result badge
// springs in (a check mark on green for success, a cross on orange for failure, nothing without a
// result).
//
// `state` publishes the run: `animating` from `start()`, `readyToStop` once the first phase has been
// shown, `notAnimating` when the badge's animation after a stop has completed. Only the view sets it.
//
// Made with `create` (the animation callbacks hold it weakly). Its alignment rectangle is inset by 5
// points on every side. Main thread only.
class LoadingAnimation final : public kit::View {
    struct Token {};

public:
    static std::shared_ptr<LoadingAnimation> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<LoadingAnimation> create(const kit::Coder& coder);
    LoadingAnimation(Token, const kit::Rect& frame);
    LoadingAnimation(Token, const kit::Coder& coder);
    ~LoadingAnimation() override;

    // The current state, then every change; equal sets emit nothing.
    std::shared_ptr<const talvo::StoredProperty<LoadingAnimationState>> state() const { return _state; }

    kit::Color animationStrokeColor = kit::Color::white();

    // Begins a run from a full circle; after a result it hides the badge and shows the spinner again.
    void start();
    // Stops at the end of the current phase and shows no badge.
    void stop();
    // Hides the circle at once; the run still ends at the end of the current phase.
    void stopImmediately();
    // Stops at the end of the current phase and shows the success (true) or failure (false) badge.
    void stopWithResult(bool success);

    void draw(const kit::Rect& dirtyRect) override;
    kit::EdgeInsets alignmentRectInsets() const override { return {5, 5, 5, 5}; }

    // Advances the phases when the stroke group of the current run ends.
    void animationDidStop(kit::Animation& animation, bool finished);

    const std::shared_ptr<kit::ImageView>& resultImageView() const { return _resultImageView; }
    const std::shared_ptr<kit::View>& spinner() const { return _spinner; }
    const std::shared_ptr<kit::ShapeLayer>& strokeLayer() const { return _strokeLayer; }

    static constexpr double kPhaseDuration = 0.75;
    // The result badge begins to spring in this long after the stop, with these spring parameters.
    static constexpr double kResultDelay = 0.1;
    static constexpr double kBadgeSpringBounciness = 16;
    static constexpr double kBadgeSpringSpeed = 12;

private:
    void setUp();
    void showResult();

    std::shared_ptr<talvo::StoredProperty<LoadingAnimationState>> _state;
    std::shared_ptr<kit::ImageView> _resultImageView;
    std::shared_ptr<kit::View> _spinner;
    std::shared_ptr<kit::ShapeLayer> _strokeLayer;
    std::shared_ptr<kit::BasicAnimation> _strokeStart;
    std::shared_ptr<kit::BasicAnimation> _strokeEnd;
    std::shared_ptr<kit::AnimationGroup> _strokeAnimationGroup;
    std::shared_ptr<kit::BasicAnimation> _rotation;
    bool _rotatedAtLeastOnce = false;
    bool _shouldStopAnimatingSpinner = false;
    std::optional<bool> _pendingResult;
};

} // namespace app
