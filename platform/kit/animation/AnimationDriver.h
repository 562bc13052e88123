#pragma once

#include "platform/foundation/Forward.h"
#include "platform/foundation/Time.h"
#include "platform/kit/Forward.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/animation/AnimationContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kit::detail {

// One animation group's bookkeeping: its completion runs once it is closed and its last animation ends.
struct AnimationGroup {
    int pending = 0;
    bool closed = false;
    std::function<void()> completion;

    void animationStarted() { ++pending; }
    void animationEnded();
    void close();
};

// Steps the running property animations on a main-run-loop timer (60 frames a second) and lays out
// again the trees whose constraint constants moved. Internal to the kit.
class AnimationDriver final {
public:
    static AnimationDriver& shared();

    // Animates from the current value to `to` in `context` (replacing a running animation of the same
    // property, which counts as ended). `fromUser` frames are set as the user would set them.
    void animateFrame(View& view, const Rect& to, bool fromUser, const AnimationContext& context);
    void animateAlpha(View& view, CGFloat to, const AnimationContext& context);
    void animateConstant(LayoutConstraint& constraint, CGFloat to, const AnimationContext& context);
    // Calls `step` each frame with the eased progress (0 to 1) over the context's duration, as one of its
    // groups' animations; held weakly, so the animation ends when its owner lets the step go. A new
    // one with the same step replaces the running one. For effects that are not a number of a view
    // (an image view's cross-fade).
    using Step = std::function<void(double progress)>;
    void animateStep(const std::shared_ptr<Step>& step, const AnimationContext& context);

    // The end value of the view's running frame animation.
    std::optional<Rect> frameTarget(const View& view) const;
    // Ends the view's running frame animation where it stands.
    void cancelFrame(const View& view);
    bool isRunning() const { return !_animations.empty(); }

    // The groups open now, innermost last.
    std::vector<std::unique_ptr<AnimationContext>>& contextStack() { return _stack; }

private:
    enum class Property { frame, userFrame, alpha, constant, step };
    struct Animation {
        std::weak_ptr<void> target;
        const void* identity;
        Property property;
        double from[4];
        double to[4];
        foundation::TimeInterval start;
        foundation::TimeInterval duration;
        TimingFunction timing;
        std::vector<std::shared_ptr<AnimationGroup>> groups;
        bool finished = false;
    };

    void start(Animation animation, const AnimationContext& context);
    void end(std::vector<Animation>::iterator it);
    void ensureTimer();
    void tick();
    bool apply(Animation& animation, double progress, std::vector<std::weak_ptr<View>>& relayout);

    std::vector<Animation> _animations;
    std::vector<std::unique_ptr<AnimationContext>> _stack;
    std::shared_ptr<foundation::Timer> _timer;
};

} // namespace kit::detail
