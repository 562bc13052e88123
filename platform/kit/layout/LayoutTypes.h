#pragma once

#include <compare>

namespace kit {

// How strongly a constraint wants to hold, 1 to 1000. Required (1000) constraints hold exactly; weaker
// ones give way in priority order. The solver weighs a priority p by 10^(9p/1000): a difference of 250
// outweighs errors 300 times as large, and neighbouring priorities still decide between equal errors.
struct LayoutPriority {
    float value = 1000;

    constexpr LayoutPriority() = default;
    constexpr LayoutPriority(float v)
        : value(v)
    {
    }

    static const LayoutPriority required;
    static const LayoutPriority defaultHigh;
    static const LayoutPriority dragThatCanResizeWindow;
    static const LayoutPriority windowSizeStayPut;
    static const LayoutPriority dragThatCannotResizeWindow;
    static const LayoutPriority defaultLow;
    static const LayoutPriority fittingSizeCompression;

    bool isRequired() const { return value >= 1000; }
    friend constexpr auto operator<=>(const LayoutPriority&, const LayoutPriority&) = default;
};

inline constexpr LayoutPriority LayoutPriority::required{1000};
inline constexpr LayoutPriority LayoutPriority::defaultHigh{750};
inline constexpr LayoutPriority LayoutPriority::dragThatCanResizeWindow{510};
inline constexpr LayoutPriority LayoutPriority::windowSizeStayPut{500};
inline constexpr LayoutPriority LayoutPriority::dragThatCannotResizeWindow{490};
inline constexpr LayoutPriority LayoutPriority::defaultLow{250};
inline constexpr LayoutPriority LayoutPriority::fittingSizeCompression{50};

// The platform's raw values.
enum class LayoutAttribute {
    notAnAttribute = 0,
    left = 1,
    right = 2,
    top = 3,
    bottom = 4,
    leading = 5,
    trailing = 6,
    width = 7,
    height = 8,
    centerX = 9,
    centerY = 10,
    lastBaseline = 11,
    firstBaseline = 12,
};

enum class LayoutRelation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };

enum class LayoutOrientation { horizontal = 0, vertical = 1 };

inline bool isHorizontal(LayoutAttribute a)
{
    return a == LayoutAttribute::left || a == LayoutAttribute::right || a == LayoutAttribute::leading ||
           a == LayoutAttribute::trailing || a == LayoutAttribute::width || a == LayoutAttribute::centerX;
}
inline bool isSize(LayoutAttribute a)
{
    return a == LayoutAttribute::width || a == LayoutAttribute::height;
}

const char* layoutAttributeName(LayoutAttribute attribute);

} // namespace kit
