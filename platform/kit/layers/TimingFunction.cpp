#include "platform/kit/layers/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace kit {

TimingFunction TimingFunction::named(Name name)
{
    switch (name) {
    case Name::linear:
        return {0, 0, 1, 1};
    case Name::easeIn:
        return {0.42, 0, 1, 1};
    case Name::easeOut:
        return {0, 0, 0.58, 1};
    case Name::easeInEaseOut:
        return {0.42, 0, 0.58, 1};
    case Name::defaultCurve:
        return {0.25, 0.1, 0.25, 1};
    }
    return {};
}

std::optional<TimingFunction> TimingFunction::named(std::string_view name)
{
    if (name == "linear")
        return named(Name::linear);
    if (name == "easeIn")
        return named(Name::easeIn);
    if (name == "easeOut")
        return named(Name::easeOut);
    if (name == "easeInEaseOut")
        return named(Name::easeInEaseOut);
    if (name == "default")
        return named(Name::defaultCurve);
    return std::nullopt;
}

double TimingFunction::controlPointX(int index) const
{
    switch (index) {
    case 1:
        return _c1x;
    case 2:
        return _c2x;
    case 3:
        return 1;
    default:
        return 0;
    }
}

double TimingFunction::controlPointY(int index) const
{
    switch (index) {
    case 1:
        return _c1y;
    case 2:
        return _c2y;
    case 3:
        return 1;
    default:
        return 0;
    }
}

namespace {

// One coordinate of the cubic with end points 0 and 1.
double bezier(double s, double p1, double p2)
{
    double u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

double bezierSlope(double s, double p1, double p2)
{
    double u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

} // namespace

double TimingFunction::value(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    if (_c1x == _c1y && _c2x == _c2y)
        return t; // the straight line
    // Newton's method on x(s) = t, falling back to bisection where the slope flattens; x(s) is
    // monotonic because the control points' x lie in 0–1.
    double s = t;
    for (int i = 0; i < 8; ++i) {
        double error = bezier(s, _c1x, _c2x) - t;
        if (std::fabs(error) < 1e-9)
            return bezier(s, _c1y, _c2y);
        double slope = bezierSlope(s, _c1x, _c2x);
        if (std::fabs(slope) < 1e-6)
            break;
        s = std::clamp(s - error / slope, 0.0, 1.0);
    }
    double low = 0, high = 1;
    s = t;
    for (int i = 0; i < 60; ++i) {
        double x = bezier(s, _c1x, _c2x);
        if (std::fabs(x - t) < 1e-9)
            break;
        if (x < t)
            low = s;
        else
            high = s;
        s = (low + high) / 2;
    }
    return bezier(s, _c1y, _c2y);
}

} // namespace kit
