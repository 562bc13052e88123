#pragma once

#include <string>

namespace kit {

// Lengths in points. Geometry follows the platform: origin at the bottom left, y grows upwards, unless
// a view answers `isFlipped()`.
using CGFloat = double;

struct Point {
    CGFloat x = 0;
    CGFloat y = 0;

    static constexpr Point zero() { return {}; }
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    CGFloat width = 0;
    CGFloat height = 0;

    static constexpr Size zero() { return {}; }
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

// Which edge of a rectangle; the raw values are the platform's (1 = minY, 2 = maxX).
enum class RectEdge { minX = 0, minY = 1, maxX = 2, maxY = 3 };

// Distances inward from each edge of a rectangle.
struct EdgeInsets {
    CGFloat top = 0;
    CGFloat left = 0;
    CGFloat bottom = 0;
    CGFloat right = 0;

    friend constexpr bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s)
        : origin(o)
        , size(s)
    {
    }
    constexpr Rect(CGFloat x, CGFloat y, CGFloat width, CGFloat height)
        : origin{x, y}
        , size{width, height}
    {
    }
    static constexpr Rect zero() { return {}; }

    // The edges of the standardised rectangle: a negative width or height counts from the origin back.
    CGFloat minX() const { return size.width < 0 ? origin.x + size.width : origin.x; }
    CGFloat maxX() const { return size.width < 0 ? origin.x : origin.x + size.width; }
    CGFloat midX() const { return origin.x + size.width / 2; }
    CGFloat minY() const { return size.height < 0 ? origin.y + size.height : origin.y; }
    CGFloat maxY() const { return size.height < 0 ? origin.y : origin.y + size.height; }
    CGFloat midY() const { return origin.y + size.height / 2; }
    CGFloat width() const { return size.width < 0 ? -size.width : size.width; }
    CGFloat height() const { return size.height < 0 ? -size.height : size.height; }
    Point mid() const { return {midX(), midY()}; }

    // Empty when it encloses no area.
    bool isEmpty() const { return size.width == 0 || size.height == 0; }
    Rect standardized() const { return {minX(), minY(), width(), height()}; }

    // Half-open as on the platform: the left and bottom edges are inside, the right and top edges are
    // not (in a flipped view the rectangle's own minY edge is the top one, and still inside).
    bool contains(Point point) const;
    // True when `other` lies wholly inside; an empty `other` is inside nothing.
    bool contains(const Rect& other) const;
    bool intersects(const Rect& other) const;
    // The common part, or the zero rectangle when they do not overlap.
    Rect intersection(const Rect& other) const;
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rect unionWith(const Rect& other) const;
    // Shrinks each side by dx and dy (negative values grow it).
    Rect insetBy(CGFloat dx, CGFloat dy) const;
    Rect insetBy(const EdgeInsets& insets) const;
    Rect offsetBy(CGFloat dx, CGFloat dy) const;
    // The smallest rectangle with whole-number edges that holds this one.
    Rect integral() const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// "{{x, y}, {w, h}}", the platform's description of a rectangle, for log lines.
std::string toString(const Rect& rect);
std::string toString(const Point& point);
std::string toString(const Size& size);

} // namespace kit
