#pragma once

#include "platform/kit/Geometry.h"

#include <memory>
#include <string_view>
#include <vector>

struct _cairo;

namespace kit::detail {

// An SVG drawing in the small part of the language that the application's own pictures use: shapes
// (path, rect, circle, ellipse) in groups, filled and stroked in plain colours or gradients, under
// transforms. Drawn with Cairo directly, as the full SVG library would draw them, without loading
// that library: the pictures of the first screen show before it is needed.
//
// `parse` accepts a document only when everything in it that bears on its pixels is understood here
// (no text, styles, filters, masks, patterns, references or units other than pixels); anything else
// gives null, and the caller draws the document with the full library.
class SimpleSVGDrawing {
public:
    static std::unique_ptr<SimpleSVGDrawing> parse(std::string_view document);

    // The size the root element states, in pixels.
    Size size() const { return _size; }

    // Renders the whole drawing into the rectangle (x, y, width, height) of `cr`'s user space, fitted
    // and centred as its view box says.
    void render(_cairo* cr, double x, double y, double width, double height) const;

    // The parsed drawing, as its parser and renderer see it.
    struct Segment {
        enum class Kind { move, line, curve, close } kind;
        double points[6];
    };
    struct Stop {
        double offset;
        double red, green, blue, alpha;
    };
    struct Gradient {
        bool radial = false;
        bool boundingBoxUnits = true;
        // x1 y1 x2 y2 for a linear one; cx cy r fx fy for a radial one.
        double coordinates[5] = {};
        double transform[6] = {1, 0, 0, 1, 0, 0};
        std::vector<Stop> stops;
    };
    struct Paint {
        enum class Kind { none, color, gradient } kind = Kind::none;
        double red = 0, green = 0, blue = 0, alpha = 1;
        Gradient gradient;
    };
    struct Shape {
        std::vector<Segment> path;
        double transform[6] = {1, 0, 0, 1, 0, 0};
        Paint fill, stroke;
        bool evenOdd = false;
        double strokeWidth = 1, miterLimit = 4;
        int lineCap = 0, lineJoin = 0; // Cairo's values
        std::vector<double> dashes;
    };

private:
    Size _size;
    double _viewBox[4] = {};
    std::vector<Shape> _shapes;
};

} // namespace kit::detail
