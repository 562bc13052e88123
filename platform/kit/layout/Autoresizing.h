#pragma once

// The arithmetic of autoresizing masks, shared by frame-based resizing and the constraints that stand
// in for a mask in constraint layout. Internal to the kit.
namespace kit::detail {

// One axis of a view inside its superview as three parts in top-down (or left-to-right) order: the
// leading margin, the length and the trailing margin. When the superview's length changes by Δ, every
// flexible part takes a share of Δ in proportion to its size (equal shares when all are 0); with no
// flexible part, the margin named by `defaultFlexible` takes it all.
struct AxisResize {
    double offset;      // the leading margin now
    double offsetShare; // its share of a change of the superview's length
    double length;
    double lengthShare;
};

inline AxisResize axisResize(double lead, double length, double trail, bool leadFlexible, bool lengthFlexible,
                             bool trailFlexible, int defaultFlexible)
{
    bool flexible[3] = {leadFlexible, lengthFlexible, trailFlexible};
    if (!leadFlexible && !lengthFlexible && !trailFlexible)
        flexible[defaultFlexible] = true;
    double parts[3] = {lead, length, trail};
    double sum = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (flexible[i]) {
            sum += parts[i] > 0 ? parts[i] : 0;
            ++count;
        }
    }
    auto share = [&](int i) {
        if (!flexible[i])
            return 0.0;
        return sum > 0 ? (parts[i] > 0 ? parts[i] : 0) / sum : 1.0 / count;
    };
    return {lead, share(0), length, share(1)};
}

} // namespace kit::detail
