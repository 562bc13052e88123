#include "platform/kit/Geometry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace kit {

bool Rect::contains(Point point) const
{
    return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

bool Rect::contains(const Rect& other) const
{
    if (isEmpty() || other.isEmpty())
        return false;
    return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() &&
           other.maxY() <= maxY();
}

bool Rect::intersects(const Rect& other) const
{
    return !intersection(other).isEmpty();
}

Rect Rect::intersection(const Rect& other) const
{
    CGFloat x0 = std::max(minX(), other.minX());
    CGFloat x1 = std::min(maxX(), other.maxX());
    CGFloat y0 = std::max(minY(), other.minY());
    CGFloat y1 = std::min(maxY(), other.maxY());
    if (x1 <= x0 || y1 <= y0 || isEmpty() || other.isEmpty())
        return Rect::zero();
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::unionWith(const Rect& other) const
{
    if (isEmpty())
        return other.standardized();
    if (other.isEmpty())
        return standardized();
    CGFloat x0 = std::min(minX(), other.minX());
    CGFloat y0 = std::min(minY(), other.minY());
    return {x0, y0, std::max(maxX(), other.maxX()) - x0, std::max(maxY(), other.maxY()) - y0};
}

Rect Rect::insetBy(CGFloat dx, CGFloat dy) const
{
    Rect r = standardized();
    return {r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy};
}

Rect Rect::insetBy(const EdgeInsets& insets) const
{
    Rect r = standardized();
    return {r.origin.x + insets.left, r.origin.y + insets.bottom, r.size.width - insets.left - insets.right,
            r.size.height - insets.top - insets.bottom};
}

Rect Rect::offsetBy(CGFloat dx, CGFloat dy) const
{
    return {origin.x + dx, origin.y + dy, size.width, size.height};
}

Rect Rect::integral() const
{
    if (isEmpty())
        return Rect::zero();
    CGFloat x0 = std::floor(minX()), y0 = std::floor(minY());
    return {x0, y0, std::ceil(maxX()) - x0, std::ceil(maxY()) - y0};
}

std::string toString(const Point& p)
{
    return fmt::format("{{{}, {}}}", p.x, p.y);
}
std::string toString(const Size& s)
{
    return fmt::format("{{{}, {}}}", s.width, s.height);
}
std::string toString(const Rect& r)
{
    return fmt::format("{{{}, {}}}", toString(r.origin), toString(r.size));
}

} // namespace kit
