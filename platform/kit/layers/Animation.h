#pragma once

#include "platform/foundation/Time.h"
#include "platform/kit/layers/AnimationValue.h"
#include "platform/kit/layers/TimingFunction.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace kit {

class Animation;
class Layer;

// Told when an animation that was added to a layer begins and ends. Both arrive on the main thread,
// on a later turn of the main run loop than the change that caused them, with the copy the layer
// holds. `finished` is false when the animation was removed (or replaced under its key) before it
// ended; an animation that has ended and stays (`isRemovedOnCompletion` false) is not told again
// when it is removed later.
class AnimationDelegate {
public:
    virtual ~AnimationDelegate() = default;
    virtual void animationDidStart(Animation&) {}
    virtual void animationDidStop(Animation&, bool finished) { (void)finished; }
};

// Passes an animation's stops on to an object held weakly, for the common case where that object owns
// (through its layers) the animation: the animation owns its delegate, so the delegate must not own
// the object back. `Owner` has `animationDidStop(Animation&, bool)`.
template <class Owner> class WeakAnimationDelegate final : public AnimationDelegate {
public:
    explicit WeakAnimationDelegate(std::weak_ptr<Owner> owner)
        : _owner(std::move(owner))
    {
    }
    void animationDidStop(Animation& animation, bool finished) override
    {
        if (auto owner = _owner.lock())
            owner->animationDidStop(animation, finished);
    }

private:
    std::weak_ptr<Owner> _owner;
};

// What an animation does outside its active time: nothing (`removed`), hold its first frame before
// it begins (`backwards`), hold its last frame after it ends (`forwards`, with
// `isRemovedOnCompletion` false), or both.
enum class FillMode { removed, forwards, backwards, both };

// The timing of an animation and its delegate. Times are seconds. `beginTime` is in the time of the
// animation's parent: media time (`foundation::currentMediaTime()`) for an animation added to a layer,
// where 0 means "when added"; the group's time for an animation inside a group. A duration of 0 means
// the default, 0.25 s (inside a group, the group's duration). `repeatCount` may be infinite
// (`kRepeatForever`) or fractional; `repeatDuration`, when positive, takes its place. One cycle with
// `autoreverses` runs forward and then back, so it lasts twice the duration.
//
// Animations are values to configure: a layer takes a copy when one is added, so changing the
// original afterwards changes nothing that runs.
class Animation {
public:
    static constexpr float kRepeatForever = std::numeric_limits<float>::infinity();
    static constexpr foundation::TimeInterval kDefaultDuration = 0.25;

    virtual ~Animation() = default;
    virtual std::shared_ptr<Animation> copy() const = 0;

    foundation::TimeInterval beginTime = 0;
    foundation::TimeInterval duration = 0;
    double speed = 1;
    foundation::TimeInterval timeOffset = 0;
    float repeatCount = 0;
    foundation::TimeInterval repeatDuration = 0;
    bool autoreverses = false;
    FillMode fillMode = FillMode::removed;
    bool isRemovedOnCompletion = true;
    // None means linear pacing.
    std::optional<TimingFunction> timingFunction;
    // Kept strongly, as the platform does: the animation owns its delegate.
    std::shared_ptr<AnimationDelegate> delegate;

    // Where an animation stands at a moment: the time into the current cycle (already turned around
    // when the cycle runs back) and that time as a fraction of the duration.
    struct State {
        foundation::TimeInterval cycleTime = 0;
        double fraction = 0;
    };

    // The duration in effect, given the duration a group passes down (0 outside groups).
    foundation::TimeInterval effectiveDuration(foundation::TimeInterval inherited = 0) const;
    // The active time from the first cycle to the end of the last, in the animation's own time; may be
    // infinite.
    foundation::TimeInterval activeDuration(foundation::TimeInterval inherited = 0) const;
    // The parent time at which the active time ends (infinite when it never does).
    foundation::TimeInterval endTime(foundation::TimeInterval inherited = 0) const;

    // The state at `parentTime`, or none when the animation shows nothing then (before it begins
    // without backwards fill, after it ends without forwards fill). `inclusiveEnd` makes the very end
    // of the active time count as inside it, as it does for the animations of a group that holds its
    // last frame.
    std::optional<State> stateAt(foundation::TimeInterval parentTime, foundation::TimeInterval inherited = 0,
                                 bool inclusiveEnd = false) const;

    // Writes the animation's values at `state` into a presentation layer, on top of what it holds.
    virtual void apply(Layer& presentation, const State& state, foundation::TimeInterval duration) const = 0;

    // The key path written, if the animation writes one.
    virtual std::optional<std::string> animatedKeyPath() const { return std::nullopt; }

protected:
    Animation() = default;
    Animation(const Animation&) = default;
    Animation& operator=(const Animation&) = default;
};

// An animation of one key path of a layer ("opacity", "transform.rotation.z", "strokeEnd", …).
class PropertyAnimation : public Animation {
public:
    std::string keyPath;
    // Adds the animated value to the value beneath instead of replacing it.
    bool isAdditive = false;

    std::optional<std::string> animatedKeyPath() const override { return keyPath; }

protected:
    PropertyAnimation() = default;
    explicit PropertyAnimation(std::string path)
        : keyPath(std::move(path))
    {
    }
    // Writes `value` at the key path, adding it to the present value when additive.
    void write(Layer& presentation, const AnimationValue& value) const;
};

} // namespace kit
