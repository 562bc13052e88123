#include "platform/kit/layers/SpringAnimation.h"

#include <cmath>

namespace kit {

std::shared_ptr<SpringAnimation> SpringAnimation::make(std::string keyPath)
{
    auto animation = std::make_shared<SpringAnimation>(std::move(keyPath));
    return animation;
}

std::shared_ptr<Animation> SpringAnimation::copy() const
{
    auto animation = std::make_shared<SpringAnimation>(*this);
    // A spring without a duration runs until it settles.
    if (animation->duration <= 0)
        animation->duration = settlingDuration();
    return animation;
}

double SpringAnimation::position(foundation::TimeInterval t) const
{
    // The displacement x from the target, starting at 1 with velocity -v0, of m x'' + c x' + k x = 0.
    double m = mass > 0 ? mass : 1;
    double k = stiffness > 0 ? stiffness : 1;
    double c = damping >= 0 ? damping : 0;
    double v0 = initialVelocity;
    double w0 = std::sqrt(k / m);
    double zeta = c / (2 * std::sqrt(k * m));
    double x;
    if (zeta < 1) {
        double wd = w0 * std::sqrt(1 - zeta * zeta);
        double b = (zeta * w0 - v0) / wd;
        x = std::exp(-zeta * w0 * t) * (std::cos(wd * t) + b * std::sin(wd * t));
    } else if (zeta == 1) {
        x = std::exp(-w0 * t) * (1 + (w0 - v0) * t);
    } else {
        double root = std::sqrt(zeta * zeta - 1);
        double r1 = -w0 * (zeta - root);
        double r2 = -w0 * (zeta + root);
        double c2 = (-v0 - r1) / (r2 - r1);
        double c1 = 1 - c2;
        x = c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
    }
    return 1 - x;
}

foundation::TimeInterval SpringAnimation::settlingDuration() const
{
    // Sampled at a frame's pace; the last frame still outside the band ends the motion.
    constexpr double kStep = 1.0 / 60.0;
    constexpr double kBand = 0.001;
    constexpr double kLimit = 60;
    double lastOutside = 0;
    for (double t = 0; t <= kLimit; t += kStep) {
        if (std::fabs(1 - position(t)) > kBand)
            lastOutside = t;
        else if (t - lastOutside > 1)
            break;
    }
    return lastOutside + kStep;
}

double SpringAnimation::progress(const State& state) const
{
    return position(state.cycleTime);
}

} // namespace kit
