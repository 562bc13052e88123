#pragma once

#include "platform/foundation/Time.h"
#include "platform/kit/layers/MotionProperty.h"
#include "platform/kit/layers/TimingFunction.h"

#include <functional>
#include <memory>
#include <optional>

namespace kit {

// An animation that writes a property of a layer, view or constraint itself, frame by frame, on the
// kit's frame ticker: unlike a layer animation there is no presentation apart from the model, so the
// value reached stays when the animation ends or is removed.
//
// `beginTime` is a media time (`foundation::currentMediaTime()` + delay); 0 or a past time begins at
// once. Until it begins the property keeps whatever value it has; a missing from value is read when it
// begins. The completion runs on the main thread with finished true when the animation ends by
// itself, false when it is removed or replaced under its key.
class MotionAnimation {
public:
    virtual ~MotionAnimation() = default;
    virtual std::shared_ptr<MotionAnimation> copy() const = 0;

    const MotionProperty& property() const { return *_property; }

    std::optional<MotionValues> fromValue;
    std::optional<MotionValues> toValue;
    foundation::TimeInterval beginTime = 0;
    std::function<void(bool finished)> completionBlock;

    template <class T> void setFromValue(const T& value) { fromValue = motionValues(value); }
    template <class T> void setToValue(const T& value) { toValue = motionValues(value); }

    // The values at `elapsed` seconds after the start, from `from` towards `to`, and whether the
    // animation has ended there (its values are then the final ones).
    struct Step {
        MotionValues values;
        bool done;
    };
    virtual Step step(foundation::TimeInterval elapsed, const MotionValues& from,
                      const MotionValues& to) const = 0;
    // How long it runs from its start, when that is known beforehand.
    virtual std::optional<foundation::TimeInterval> knownDuration() const { return std::nullopt; }

protected:
    explicit MotionAnimation(const MotionProperty& property)
        : _property(&property)
    {
    }
    MotionAnimation(const MotionAnimation&) = default;

private:
    const MotionProperty* _property;
};

// Moves from the from value to the to value over `duration` (0.4 s unless set) paced by
// `timingFunction` (the default curve unless set), optionally repeating and running back.
class MotionBasicAnimation final : public MotionAnimation {
public:
    static std::shared_ptr<MotionBasicAnimation> make(const MotionProperty& property);
    std::shared_ptr<MotionAnimation> copy() const override;

    foundation::TimeInterval duration = 0.4;
    TimingFunction timingFunction = TimingFunction::defaultCurve();
    // Cycles in all; 0 and 1 both mean once. `repeatForever` never ends.
    int repeatCount = 0;
    bool repeatForever = false;
    bool autoreverses = false;

    Step step(foundation::TimeInterval elapsed, const MotionValues& from,
              const MotionValues& to) const override;
    std::optional<foundation::TimeInterval> knownDuration() const override;

    explicit MotionBasicAnimation(const MotionProperty& property)
        : MotionAnimation(property)
    {
    }
};

// Springs from the from value to the to value (without a to value, back to where it started), with
// `velocity` in the property's units per second. `springBounciness` (0–20) sets how much it
// overshoots, `springSpeed` (0–20) how quickly it moves; the animation ends when the motion has died
// down to a thousandth of its size, with the to value written exactly.
class MotionSpringAnimation final : public MotionAnimation {
public:
    static std::shared_ptr<MotionSpringAnimation> make(const MotionProperty& property);
    std::shared_ptr<MotionAnimation> copy() const override;

    double springBounciness = 4;
    double springSpeed = 12;
    std::optional<MotionValues> velocity;
    template <class T> void setVelocity(const T& value) { velocity = motionValues(value); }

    // The damping ratio and the undamped angular frequency the two parameters give.
    double dampingRatio() const;
    double angularFrequency() const;

    Step step(foundation::TimeInterval elapsed, const MotionValues& from,
              const MotionValues& to) const override;

    explicit MotionSpringAnimation(const MotionProperty& property)
        : MotionAnimation(property)
    {
    }

private:
    // Displacement and velocity after `t` of one component released at x0 with v0.
    std::pair<double, double> oscillate(double x0, double v0, double t) const;
};

} // namespace kit
