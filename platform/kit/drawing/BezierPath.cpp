#include "platform/kit/drawing/BezierPath.h"

#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/layers/Path.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kit {

namespace {

// The control distance of a cubic that approximates a quarter circle of radius 1.
constexpr CGFloat kKappa = 0.5522847498307936;

Point lerp(Point a, Point b, CGFloat t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

void flattenCubic(Point p0, Point p1, Point p2, Point p3, CGFloat tolerance, std::vector<Point>& out)
{
    // The number of pieces follows from the curve's second differences, so flat curves stay cheap.
    CGFloat dx = std::max(std::abs(p0.x - 2 * p1.x + p2.x), std::abs(p1.x - 2 * p2.x + p3.x));
    CGFloat dy = std::max(std::abs(p0.y - 2 * p1.y + p2.y), std::abs(p1.y - 2 * p2.y + p3.y));
    CGFloat d = std::hypot(dx, dy);
    int pieces = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * d / tolerance))), 1, 256);
    for (int i = 1; i <= pieces; ++i) {
        CGFloat t = CGFloat(i) / pieces;
        Point a = lerp(p0, p1, t), b = lerp(p1, p2, t), c = lerp(p2, p3, t);
        Point ab = lerp(a, b, t), bc = lerp(b, c, t);
        out.push_back(lerp(ab, bc, t));
    }
}

} // namespace

BezierPath BezierPath::rect(const Rect& r)
{
    BezierPath path;
    path.appendRect(r);
    return path;
}

BezierPath BezierPath::oval(const Rect& r)
{
    BezierPath path;
    path.appendOval(r);
    return path;
}

BezierPath BezierPath::roundedRect(const Rect& r, CGFloat xRadius, CGFloat yRadius)
{
    return roundedRect(r, xRadius, yRadius, allCorners);
}

BezierPath BezierPath::roundedRect(const Rect& r, CGFloat xRadius, CGFloat yRadius, unsigned corners)
{
    Rect s = r.standardized();
    CGFloat rx = std::clamp<CGFloat>(xRadius, 0, s.width() / 2);
    CGFloat ry = std::clamp<CGFloat>(yRadius, 0, s.height() / 2);
    BezierPath path;
    if (rx <= 0 || ry <= 0 || (corners & allCorners) == 0) {
        path.appendRect(s);
        return path;
    }
    CGFloat x0 = s.minX(), x1 = s.maxX(), y0 = s.minY(), y1 = s.maxY();
    CGFloat kx = rx * kKappa, ky = ry * kKappa;
    auto rx_ = [&](unsigned corner) { return (corners & corner) ? rx : 0; };
    auto ry_ = [&](unsigned corner) { return (corners & corner) ? ry : 0; };

    path.move({x0 + rx_(minXMinYCorner), y0});
    path.line({x1 - rx_(maxXMinYCorner), y0});
    if (corners & maxXMinYCorner)
        path.curve({x1, y0 + ry}, {x1 - rx + kx, y0}, {x1, y0 + ry - ky});
    path.line({x1, y1 - ry_(maxXMaxYCorner)});
    if (corners & maxXMaxYCorner)
        path.curve({x1 - rx, y1}, {x1, y1 - ry + ky}, {x1 - rx + kx, y1});
    path.line({x0 + rx_(minXMaxYCorner), y1});
    if (corners & minXMaxYCorner)
        path.curve({x0, y1 - ry}, {x0 + rx - kx, y1}, {x0, y1 - ry + ky});
    path.line({x0, y0 + ry_(minXMinYCorner)});
    if (corners & minXMinYCorner)
        path.curve({x0 + rx, y0}, {x0, y0 + ry - ky}, {x0 + rx - kx, y0});
    path.close();
    return path;
}

void BezierPath::move(Point to)
{
    PathElement element{PathElement::Type::moveTo, {to, {}, {}}};
    _elements.push_back(element);
}

void BezierPath::line(Point to)
{
    if (_elements.empty())
        move(Point::zero());
    _elements.push_back(PathElement{PathElement::Type::lineTo, {to, {}, {}}});
}

void BezierPath::curve(Point to, Point controlPoint1, Point controlPoint2)
{
    if (_elements.empty())
        move(Point::zero());
    _elements.push_back(PathElement{PathElement::Type::curveTo, {controlPoint1, controlPoint2, to}});
}

void BezierPath::appendArc(Point center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise)
{
    constexpr CGFloat toRadians = std::numbers::pi / 180;
    CGFloat start = startAngle * toRadians, end = endAngle * toRadians;
    // The sweep goes the asked way round, at most one full turn.
    CGFloat sweep = end - start;
    constexpr CGFloat turn = 2 * std::numbers::pi;
    if (clockwise) {
        while (sweep > 0)
            sweep -= turn;
        sweep = std::max(sweep, -turn);
    } else {
        while (sweep < 0)
            sweep += turn;
        sweep = std::min(sweep, turn);
    }
    Point first{center.x + radius * std::cos(start), center.y + radius * std::sin(start)};
    if (_elements.empty())
        move(first);
    else
        line(first);
    int segments = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    CGFloat step = sweep / segments;
    CGFloat k = 4.0 / 3.0 * std::tan(step / 4) * radius;
    CGFloat angle = start;
    for (int i = 0; i < segments; ++i) {
        CGFloat a0 = angle, a1 = angle + step;
        Point p0{center.x + radius * std::cos(a0), center.y + radius * std::sin(a0)};
        Point p3{center.x + radius * std::cos(a1), center.y + radius * std::sin(a1)};
        Point c1{p0.x - k * std::sin(a0), p0.y + k * std::cos(a0)};
        Point c2{p3.x + k * std::sin(a1), p3.y - k * std::cos(a1)};
        curve(p3, c1, c2);
        angle = a1;
    }
}

void BezierPath::appendRect(const Rect& r)
{
    Rect s = r.standardized();
    move({s.minX(), s.minY()});
    line({s.maxX(), s.minY()});
    line({s.maxX(), s.maxY()});
    line({s.minX(), s.maxY()});
    close();
}

void BezierPath::appendOval(const Rect& r)
{
    Rect s = r.standardized();
    CGFloat cx = s.midX(), cy = s.midY(), rx = s.width() / 2, ry = s.height() / 2;
    CGFloat kx = rx * kKappa, ky = ry * kKappa;
    move({s.maxX(), cy});
    curve({cx, s.maxY()}, {s.maxX(), cy + ky}, {cx + kx, s.maxY()});
    curve({s.minX(), cy}, {cx - kx, s.maxY()}, {s.minX(), cy + ky});
    curve({cx, s.minY()}, {s.minX(), cy - ky}, {cx - kx, s.minY()});
    curve({s.maxX(), cy}, {cx + kx, s.minY()}, {s.maxX(), cy - ky});
    close();
}

void BezierPath::appendPath(const BezierPath& path)
{
    _elements.insert(_elements.end(), path._elements.begin(), path._elements.end());
}

void BezierPath::appendPolygon(const std::vector<Point>& points)
{
    if (points.empty())
        return;
    move(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        line(points[i]);
}

void BezierPath::close()
{
    if (!_elements.empty() && _elements.back().type != PathElement::Type::closePath)
        _elements.push_back(PathElement{PathElement::Type::closePath, {}});
}

Point BezierPath::currentPoint() const
{
    Point current, subpathStart;
    for (const PathElement& e : _elements) {
        switch (e.type) {
        case PathElement::Type::moveTo:
            current = subpathStart = e.points[0];
            break;
        case PathElement::Type::lineTo:
            current = e.points[0];
            break;
        case PathElement::Type::curveTo:
            current = e.points[2];
            break;
        case PathElement::Type::closePath:
            current = subpathStart;
            break;
        }
    }
    return current;
}

Rect BezierPath::controlPointBounds() const
{
    CGFloat x0 = std::numeric_limits<CGFloat>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    bool any = false;
    auto add = [&](Point p) {
        any = true;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    };
    for (const PathElement& e : _elements) {
        int count = e.type == PathElement::Type::curveTo ? 3 : e.type == PathElement::Type::closePath ? 0 : 1;
        for (int i = 0; i < count; ++i)
            add(e.points[i]);
    }
    return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect::zero();
}

Rect BezierPath::bounds() const
{
    CGFloat x0 = std::numeric_limits<CGFloat>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    bool any = false;
    for (const auto& polygon : flattened(0.01)) {
        for (Point p : polygon) {
            any = true;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    return any ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect::zero();
}

std::vector<std::vector<Point>> BezierPath::flattened(CGFloat tolerance) const
{
    std::vector<std::vector<Point>> polygons;
    Point current, subpathStart;
    for (const PathElement& e : _elements) {
        switch (e.type) {
        case PathElement::Type::moveTo:
            polygons.push_back({e.points[0]});
            current = subpathStart = e.points[0];
            break;
        case PathElement::Type::lineTo:
            if (polygons.empty())
                polygons.push_back({current});
            polygons.back().push_back(e.points[0]);
            current = e.points[0];
            break;
        case PathElement::Type::curveTo:
            if (polygons.empty())
                polygons.push_back({current});
            flattenCubic(current, e.points[0], e.points[1], e.points[2], tolerance, polygons.back());
            current = e.points[2];
            break;
        case PathElement::Type::closePath:
            current = subpathStart;
            // A later line without a move starts a new subpath at the closed one's start.
            polygons.push_back({current});
            break;
        }
    }
    std::erase_if(polygons, [](const std::vector<Point>& p) { return p.size() < 2; });
    return polygons;
}

bool BezierPath::contains(Point point) const
{
    int winding = 0, crossings = 0;
    for (const auto& polygon : flattened()) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            if ((a.y <= point.y) != (b.y <= point.y)) {
                CGFloat x = a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x);
                if (x > point.x) {
                    ++crossings;
                    winding += b.y > a.y ? 1 : -1;
                }
            }
        }
    }
    return _windingRule == WindingRule::evenOdd ? (crossings % 2) == 1 : winding != 0;
}

Path BezierPath::cgPath() const
{
    Path path;
    for (const PathElement& e : _elements) {
        switch (e.type) {
        case PathElement::Type::moveTo:
            path.moveTo(e.points[0]);
            break;
        case PathElement::Type::lineTo:
            path.lineTo(e.points[0]);
            break;
        case PathElement::Type::curveTo:
            path.curveTo(e.points[2], e.points[0], e.points[1]);
            break;
        case PathElement::Type::closePath:
            path.closeSubpath();
            break;
        }
    }
    return path;
}

BezierPath BezierPath::fromPath(const Path& path)
{
    BezierPath result;
    for (const Path::Element& e : path.elements()) {
        switch (e.type) {
        case Path::ElementType::moveTo:
            result.move(e.points[0]);
            break;
        case Path::ElementType::lineTo:
            result.line(e.points[0]);
            break;
        case Path::ElementType::curveTo:
            result.curve(e.points[2], e.points[0], e.points[1]);
            break;
        case Path::ElementType::closeSubpath:
            result.close();
            break;
        }
    }
    return result;
}

void BezierPath::transform(const AffineTransform& transform)
{
    for (PathElement& e : _elements)
        for (Point& p : e.points)
            p = transform.transform(p);
}

void BezierPath::setLineDash(std::vector<CGFloat> pattern, CGFloat phase)
{
    _dash = std::move(pattern);
    _dashPhase = phase;
}

void BezierPath::fill() const
{
    if (auto* context = GraphicsContext::current())
        context->fillPath(*this);
}

void BezierPath::stroke() const
{
    if (auto* context = GraphicsContext::current())
        context->strokePath(*this);
}

void BezierPath::addClip() const
{
    if (auto* context = GraphicsContext::current())
        context->clipToPath(*this);
}

void BezierPath::setClip() const
{
    if (auto* context = GraphicsContext::current()) {
        context->resetClip();
        context->clipToPath(*this);
    }
}

} // namespace kit
