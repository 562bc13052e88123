#pragma once

#include "platform/kit/AffineTransform.h"
#include "platform/kit/Geometry.h"

#include <vector>

namespace kit {

class Path;

enum class LineCapStyle { butt = 0, round = 1, square = 2 };
enum class LineJoinStyle { miter = 0, round = 1, bevel = 2 };
enum class WindingRule { nonZero = 0, evenOdd = 1 };

// Corners of a rectangle, by their place on screen (min y is the bottom in an unflipped view).
enum RectCorner : unsigned {
    minXMinYCorner = 1,
    maxXMinYCorner = 2,
    minXMaxYCorner = 4,
    maxXMaxYCorner = 8,
    allCorners = 15,
};

// One step of a path, as the element walk reports it: a move and a line carry one point, a curve its
// two control points and its end point, a close none.
struct PathElement {
    enum class Type { moveTo, lineTo, curveTo, closePath };
    Type type = Type::moveTo;
    Point points[3];
};

// A path of lines and cubic curves with its stroke settings, in the coordinates of the view that
// draws it. Arcs and ovals are stored as cubic curves, so the element walk sees only the four element
// types and a conversion to another path type needs nothing more.
class BezierPath {
public:
    BezierPath() = default;

    static BezierPath rect(const Rect& rect);
    static BezierPath oval(const Rect& rect);
    // Corners of radius `xRadius` across and `yRadius` up; radii are limited to half the side.
    static BezierPath roundedRect(const Rect& rect, CGFloat xRadius, CGFloat yRadius);
    // Only `corners` are rounded; the others stay square.
    static BezierPath roundedRect(const Rect& rect, CGFloat xRadius, CGFloat yRadius, unsigned corners);

    void move(Point to);
    void line(Point to);
    void curve(Point to, Point controlPoint1, Point controlPoint2);
    // An arc of the circle round `center`, from `startAngle` to `endAngle` in degrees, counter-clockwise
    // in y-up space unless `clockwise`. It starts with a line from the current point, or a move when the
    // path is empty.
    void appendArc(Point center, CGFloat radius, CGFloat startAngle, CGFloat endAngle,
                   bool clockwise = false);
    void appendRect(const Rect& rect);
    void appendOval(const Rect& rect);
    void appendPath(const BezierPath& path);
    // Joins `points` by lines from a move to the first one.
    void appendPolygon(const std::vector<Point>& points);
    void close();
    void removeAllPoints() { _elements.clear(); }

    bool isEmpty() const { return _elements.empty(); }
    std::size_t elementCount() const { return _elements.size(); }
    const PathElement& element(std::size_t index) const { return _elements.at(index); }
    const std::vector<PathElement>& elements() const { return _elements; }
    // The point the next element starts from; zero for an empty path.
    Point currentPoint() const;
    // The smallest rectangle holding every point, control points included.
    Rect controlPointBounds() const;
    // The smallest rectangle holding the curves themselves.
    Rect bounds() const;
    // Whether `point` lies inside the filled path by the winding rule.
    bool contains(Point point) const;

    void transform(const AffineTransform& transform);

    CGFloat lineWidth() const { return _lineWidth; }
    void setLineWidth(CGFloat width) { _lineWidth = width; }
    LineCapStyle lineCapStyle() const { return _lineCap; }
    void setLineCapStyle(LineCapStyle style) { _lineCap = style; }
    LineJoinStyle lineJoinStyle() const { return _lineJoin; }
    void setLineJoinStyle(LineJoinStyle style) { _lineJoin = style; }
    CGFloat miterLimit() const { return _miterLimit; }
    void setMiterLimit(CGFloat limit) { _miterLimit = limit; }
    WindingRule windingRule() const { return _windingRule; }
    void setWindingRule(WindingRule rule) { _windingRule = rule; }
    const std::vector<CGFloat>& lineDash() const { return _dash; }
    CGFloat lineDashPhase() const { return _dashPhase; }
    void setLineDash(std::vector<CGFloat> pattern, CGFloat phase = 0);

    // Painting in the current graphics context with its fill or stroke colour. Filling closes open
    // subpaths; without a current context these do nothing.
    void fill() const;
    void stroke() const;
    // Intersects the current context's clip with the path.
    void addClip() const;
    void setClip() const;

    // The path for a shape layer or a shadow path (the element walk, element for element), and back.
    Path cgPath() const;
    static BezierPath fromPath(const Path& path);

    // Flattened polygons, one per subpath, with curves cut into pieces no more than `tolerance` off.
    std::vector<std::vector<Point>> flattened(CGFloat tolerance = 0.25) const;

private:
    std::vector<PathElement> _elements;
    std::vector<CGFloat> _dash;
    CGFloat _dashPhase = 0;
    CGFloat _lineWidth = 1;
    CGFloat _miterLimit = 10;
    LineCapStyle _lineCap = LineCapStyle::butt;
    LineJoinStyle _lineJoin = LineJoinStyle::miter;
    WindingRule _windingRule = WindingRule::nonZero;
};

} // namespace kit
