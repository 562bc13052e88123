#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/text/Font.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct _cairo;

namespace kit::detail {

// An SVG drawing in the part of the language that pictures here use: shapes (path, rect, circle,
// ellipse) and single-line text in groups, filled and stroked in plain colours or gradients, under
// transforms. Shapes are drawn with Cairo, text is laid out and drawn with Pango in the kit's fonts.
//
// `parse` accepts a document only when everything in it that bears on its pixels is understood here
// (no styles, filters, masks, patterns, references, text along paths or units other than pixels);
// anything else refuses the whole document, naming what was not understood. Documents from outside are
// held to limits (size, depth, number of elements and outline segments, length of text, size of type)
// that no picture of the application's comes near, so that none costs more than a picture should.
class SimpleSVGDrawing {
public:
    // The longest side, in pixels, of a drawing that is accepted.
    static constexpr double kLargestSide = 16384;

    // The drawing, or null when the document is refused; `refusal` then says why.
    static std::unique_ptr<SimpleSVGDrawing> parse(std::string_view document, std::string* refusal = nullptr);

    // The size the root element states, in pixels (the view box's when it states none).
    Size size() const { return _size; }

    // Renders the whole drawing into the rectangle (x, y, width, height) of `cr`'s user space, fitted
    // and centred as its view box says. Leaves `cr` as it found it, and never in an error state.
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
        std::shared_ptr<const Gradient> gradient; // shared by every shape that paints with it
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
    // One line of text, its baseline starting (anchor start), centred (middle) or ending (end) at x, y.
    struct Text {
        enum class Anchor { start, middle, end } anchor = Anchor::start;
        std::string content; // UTF-8, white space collapsed as SVG's default rule says
        double x = 0, y = 0;
        double transform[6] = {1, 0, 0, 1, 0, 0};
        std::optional<Font> font; // the installed face the kit's table names, at the text's size
        double red = 0, green = 0, blue = 0, alpha = 1;
    };
    using Element = std::variant<Shape, Text>;

private:
    Size _size;
    double _viewBox[4] = {};
    std::vector<Element> _elements;
};

} // namespace kit::detail
