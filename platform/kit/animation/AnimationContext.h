#pragma once

#include "platform/foundation/Time.h"
#include "platform/kit/layers/TimingFunction.h"

#include <functional>
#include <memory>

namespace kit {

namespace detail {
struct AnimationGroup;
class AnimationDriver;
} // namespace detail

// Pacing of an animation over its duration.
enum class AnimationTiming { linear, easeIn, easeOut, easeInEaseOut };

// The settings of the current animation group. Inside `runAnimationGroup`, changes made through
// animator proxies animate over the group's duration, and, when `allowsImplicitAnimation` is on, so do
// the frames a layout pass moves. The completion handler runs once every animation started in the
// group (or a group nested in it) has ended; a group of duration 0 completes on the next turn of the
// main run loop, and a group in which nothing animates still lasts its duration (so it can serve as a
// clock). Animations run on the main run loop's clock.
//
// Outside any group the current context is the default one: duration 0.25 s, no implicit animation.
class AnimationContext final {
public:
    static void runAnimationGroup(const std::function<void(AnimationContext&)>& changes,
                                  std::function<void()> completionHandler = {});
    static void beginGrouping();
    static void endGrouping();
    static AnimationContext& current();

    foundation::TimeInterval duration() const { return _duration; }
    void setDuration(foundation::TimeInterval duration) { _duration = duration; }
    bool allowsImplicitAnimation() const { return _allowsImplicitAnimation; }
    void setAllowsImplicitAnimation(bool allows) { _allowsImplicitAnimation = allows; }
    // The group's pacing: one of the named curves, or any cubic Bézier curve.
    const TimingFunction& timingFunction() const { return _timing; }
    void setTimingFunction(AnimationTiming timing);
    void setTimingFunction(const TimingFunction& curve) { _timing = curve; }
    void setCompletionHandler(std::function<void()> handler);

    // Whether a change now should animate: a positive duration.
    bool animates() const { return _duration > 0; }

    AnimationContext();
    ~AnimationContext();

private:
    friend class detail::AnimationDriver;
    foundation::TimeInterval _duration = 0.25;
    bool _allowsImplicitAnimation = false;
    TimingFunction _timing = TimingFunction::linear();
    std::shared_ptr<detail::AnimationGroup> _group;
};

} // namespace kit
