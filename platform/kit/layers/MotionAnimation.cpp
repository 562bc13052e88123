#include "platform/kit/layers/MotionAnimation.h"

#include <algorithm>
#include <cmath>

namespace kit {

std::shared_ptr<MotionBasicAnimation> MotionBasicAnimation::make(const MotionProperty& property)
{
    return std::make_shared<MotionBasicAnimation>(property);
}

std::shared_ptr<MotionAnimation> MotionBasicAnimation::copy() const
{
    return std::make_shared<MotionBasicAnimation>(*this);
}

MotionAnimation::Step MotionBasicAnimation::step(foundation::TimeInterval elapsed, const MotionValues& from,
                                                 const MotionValues& to) const
{
    double d = duration > 0 ? duration : 0;
    double cycle = d * (autoreverses ? 2 : 1);
    int cycles = std::max(1, repeatCount);
    bool done = !repeatForever && (cycle <= 0 || elapsed >= cycle * cycles);
    double local;
    if (done) {
        local = autoreverses ? 0 : 1;
    } else {
        double t = cycle > 0 ? std::fmod(elapsed, cycle) : 0;
        if (autoreverses && t > d)
            t = cycle - t;
        local = d > 0 ? t / d : 1;
    }
    double f = timingFunction.value(local);
    MotionValues values{};
    for (int i = 0; i < 4; ++i)
        values[i] = from[i] + (to[i] - from[i]) * f;
    return {values, done};
}

std::optional<foundation::TimeInterval> MotionBasicAnimation::knownDuration() const
{
    if (repeatForever)
        return std::nullopt;
    return std::max(duration, 0.0) * (autoreverses ? 2 : 1) * std::max(1, repeatCount);
}

std::shared_ptr<MotionSpringAnimation> MotionSpringAnimation::make(const MotionProperty& property)
{
    return std::make_shared<MotionSpringAnimation>(property);
}

std::shared_ptr<MotionAnimation> MotionSpringAnimation::copy() const
{
    return std::make_shared<MotionSpringAnimation>(*this);
}

double MotionSpringAnimation::dampingRatio() const
{
    // Bounciness 0 is critically damped; 20 leaves a ratio of 0.2, a few visible swings.
    return 1 - 0.8 * std::clamp(springBounciness, 0.0, 20.0) / 20;
}

double MotionSpringAnimation::angularFrequency() const
{
    // Speed 0 settles in about a second and a half, speed 20 in a few tenths.
    return 4 + std::clamp(springSpeed, 0.0, 20.0);
}

std::pair<double, double> MotionSpringAnimation::oscillate(double x0, double v0, double t) const
{
    double w = angularFrequency();
    double zeta = dampingRatio();
    if (zeta < 1) {
        double wd = w * std::sqrt(1 - zeta * zeta);
        double decay = std::exp(-zeta * w * t);
        double a = x0, b = (v0 + zeta * w * x0) / wd;
        double c = std::cos(wd * t), s = std::sin(wd * t);
        double x = decay * (a * c + b * s);
        double v = decay * ((b * wd - zeta * w * a) * c - (a * wd + zeta * w * b) * s);
        return {x, v};
    }
    // Critically damped.
    double decay = std::exp(-w * t);
    double b = v0 + w * x0;
    return {decay * (x0 + b * t), decay * (b - w * (x0 + b * t))};
}

MotionAnimation::Step MotionSpringAnimation::step(foundation::TimeInterval elapsed, const MotionValues& from,
                                                  const MotionValues& to) const
{
    MotionValues v0 = velocity.value_or(MotionValues{});
    double w = angularFrequency();
    // The motion's size: how far it starts from rest, or how far its push would carry it.
    double size = 0;
    for (int i = 0; i < property().count(); ++i)
        size = std::max({size, std::fabs(from[i] - to[i]), std::fabs(v0[i]) / w});
    double threshold = 0.001 * std::max(size, 1e-3);
    MotionValues values{};
    bool settled = true;
    for (int i = 0; i < 4; ++i) {
        auto [x, v] = oscillate(from[i] - to[i], v0[i], elapsed);
        values[i] = to[i] + x;
        // Settled once what remains of its motion, position and speed together, is below the threshold.
        if (i < property().count() && std::hypot(x, v / w) > threshold)
            settled = false;
    }
    if (settled)
        values = to;
    return {values, settled};
}

} // namespace kit
