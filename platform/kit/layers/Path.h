#pragma once

#include "platform/kit/AffineTransform.h"
#include "platform/kit/Geometry.h"

#include <vector>

namespace kit {

// A path as a shape layer and a shadow path take it: subpaths of lines and cubic curves, in the
// layer's coordinates. The drawing kit's Bézier path converts to it by walking its elements.
class Path final {
public:
    enum class ElementType { moveTo, lineTo, curveTo, closeSubpath };
    struct Element {
        ElementType type;
        // moveTo and lineTo use points[0]; curveTo uses control points 0 and 1 and ends at 2.
        Point points[3];
        friend bool operator==(const Element&, const Element&) = default;
    };

    static Path rect(const Rect& rect);
    // The ellipse inscribed in `rect`, as four cubic curves starting at its right-most point and
    // running counter-clockwise in y-up coordinates.
    static Path ellipse(const Rect& rect);
    static Path roundedRect(const Rect& rect, CGFloat cornerWidth, CGFloat cornerHeight);

    void moveTo(Point point);
    void lineTo(Point point);
    void curveTo(Point end, Point control1, Point control2);
    void closeSubpath();
    void addRect(const Rect& rect);
    void addPath(const Path& other);

    const std::vector<Element>& elements() const { return _elements; }
    bool isEmpty() const { return _elements.empty(); }
    // The smallest rectangle holding every point, control points included; zero when empty.
    Rect boundingBox() const;
    Path transformed(const AffineTransform& transform) const;

    friend bool operator==(const Path&, const Path&) = default;

private:
    std::vector<Element> _elements;
};

} // namespace kit
