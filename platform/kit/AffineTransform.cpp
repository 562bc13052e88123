#include "platform/kit/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace kit {

AffineTransform AffineTransform::rotation(CGFloat radians)
{
    CGFloat c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::appending(const AffineTransform& o) const
{
    return {m11 * o.m11 + m12 * o.m21, m11 * o.m12 + m12 * o.m22,      m21 * o.m11 + m22 * o.m21,
            m21 * o.m12 + m22 * o.m22, tX * o.m11 + tY * o.m21 + o.tX, tX * o.m12 + tY * o.m22 + o.tY};
}

AffineTransform AffineTransform::inverted() const
{
    CGFloat det = m11 * m22 - m12 * m21;
    if (det == 0)
        return *this;
    return {m22 / det,
            -m12 / det,
            -m21 / det,
            m11 / det,
            (m21 * tY - m22 * tX) / det,
            (m12 * tX - m11 * tY) / det};
}

Rect AffineTransform::transform(const Rect& rect) const
{
    Point corners[4] = {
        transform(Point{rect.minX(), rect.minY()}), transform(Point{rect.maxX(), rect.minY()}),
        transform(Point{rect.minX(), rect.maxY()}), transform(Point{rect.maxX(), rect.maxY()})};
    CGFloat x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace kit
