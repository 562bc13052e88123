#pragma once

#include <optional>
#include <string_view>

namespace kit {

// The pacing of an animation over one cycle: a cubic Bézier curve from (0, 0) to (1, 1) with two
// control points, as the platform's media timing functions are. `value(t)` maps the elapsed fraction
// of the cycle to the fraction of the change shown.
class TimingFunction final {
public:
    enum class Name { linear, easeIn, easeOut, easeInEaseOut, defaultCurve };

    constexpr TimingFunction() = default;
    constexpr TimingFunction(double c1x, double c1y, double c2x, double c2y)
        : _c1x(c1x)
        , _c1y(c1y)
        , _c2x(c2x)
        , _c2y(c2y)
    {
    }

    static TimingFunction named(Name name);
    // By the platform's names: "linear", "easeIn", "easeOut", "easeInEaseOut", "default". An unknown
    // name gives none, for the caller to log.
    static std::optional<TimingFunction> named(std::string_view name);

    static TimingFunction linear() { return named(Name::linear); }
    static TimingFunction easeIn() { return named(Name::easeIn); }
    static TimingFunction easeOut() { return named(Name::easeOut); }
    static TimingFunction easeInEaseOut() { return named(Name::easeInEaseOut); }
    static TimingFunction defaultCurve() { return named(Name::defaultCurve); }

    // Solves the curve for x = t (t clamped to 0–1) and returns its y.
    double value(double t) const;

    // The control point at index 1 or 2 (0 and 3 are the fixed end points).
    double controlPointX(int index) const;
    double controlPointY(int index) const;

    friend constexpr bool operator==(const TimingFunction&, const TimingFunction&) = default;

private:
    double _c1x = 0, _c1y = 0, _c2x = 1, _c2y = 1;
};

} // namespace kit
