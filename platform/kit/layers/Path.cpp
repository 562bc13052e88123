#include "platform/kit/layers/Path.h"

#include <algorithm>

namespace kit {

Path Path::rect(const Rect& r)
{
    Path path;
    path.addRect(r);
    return path;
}

Path Path::ellipse(const Rect& r)
{
    // The usual four-arc approximation of a circle, kappa = 4/3 (sqrt 2 - 1).
    constexpr CGFloat kKappa = 0.5522847498;
    Rect s = r.standardized();
    CGFloat cx = s.midX(), cy = s.midY(), rx = s.width() / 2, ry = s.height() / 2;
    CGFloat kx = rx * kKappa, ky = ry * kKappa;
    Path path;
    path.moveTo({cx + rx, cy});
    path.curveTo({cx, cy + ry}, {cx + rx, cy + ky}, {cx + kx, cy + ry});
    path.curveTo({cx - rx, cy}, {cx - kx, cy + ry}, {cx - rx, cy + ky});
    path.curveTo({cx, cy - ry}, {cx - rx, cy - ky}, {cx - kx, cy - ry});
    path.curveTo({cx + rx, cy}, {cx + kx, cy - ry}, {cx + rx, cy - ky});
    path.closeSubpath();
    return path;
}

Path Path::roundedRect(const Rect& r, CGFloat cw, CGFloat ch)
{
    Rect s = r.standardized();
    cw = std::clamp(cw, 0.0, s.width() / 2);
    ch = std::clamp(ch, 0.0, s.height() / 2);
    if (cw == 0 || ch == 0)
        return rect(s);
    constexpr CGFloat kKappa = 0.5522847498;
    CGFloat kx = cw * kKappa, ky = ch * kKappa;
    CGFloat x0 = s.minX(), x1 = s.maxX(), y0 = s.minY(), y1 = s.maxY();
    Path path;
    path.moveTo({x0 + cw, y0});
    path.lineTo({x1 - cw, y0});
    path.curveTo({x1, y0 + ch}, {x1 - cw + kx, y0}, {x1, y0 + ch - ky});
    path.lineTo({x1, y1 - ch});
    path.curveTo({x1 - cw, y1}, {x1, y1 - ch + ky}, {x1 - cw + kx, y1});
    path.lineTo({x0 + cw, y1});
    path.curveTo({x0, y1 - ch}, {x0 + cw - kx, y1}, {x0, y1 - ch + ky});
    path.lineTo({x0, y0 + ch});
    path.curveTo({x0 + cw, y0}, {x0, y0 + ch - ky}, {x0 + cw - kx, y0});
    path.closeSubpath();
    return path;
}

void Path::moveTo(Point point)
{
    _elements.push_back({ElementType::moveTo, {point, {}, {}}});
}

void Path::lineTo(Point point)
{
    _elements.push_back({ElementType::lineTo, {point, {}, {}}});
}

void Path::curveTo(Point end, Point control1, Point control2)
{
    _elements.push_back({ElementType::curveTo, {control1, control2, end}});
}

void Path::closeSubpath()
{
    _elements.push_back({ElementType::closeSubpath, {}});
}

void Path::addRect(const Rect& r)
{
    Rect s = r.standardized();
    moveTo({s.minX(), s.minY()});
    lineTo({s.maxX(), s.minY()});
    lineTo({s.maxX(), s.maxY()});
    lineTo({s.minX(), s.maxY()});
    closeSubpath();
}

void Path::addPath(const Path& other)
{
    _elements.insert(_elements.end(), other._elements.begin(), other._elements.end());
}

Rect Path::boundingBox() const
{
    bool any = false;
    CGFloat minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Element& element : _elements) {
        int count = element.type == ElementType::curveTo        ? 3
                    : element.type == ElementType::closeSubpath ? 0
                                                                : 1;
        for (int i = 0; i < count; ++i) {
            Point p = element.points[i];
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    return any ? Rect(minX, minY, maxX - minX, maxY - minY) : Rect::zero();
}

Path Path::transformed(const AffineTransform& transform) const
{
    Path path = *this;
    for (Element& element : path._elements) {
        for (Point& point : element.points)
            point = transform.transform(point);
    }
    return path;
}

} // namespace kit
