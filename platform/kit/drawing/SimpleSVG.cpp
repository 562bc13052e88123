#include "platform/kit/drawing/SimpleSVG.h"

#include "platform/kit/drawing/CairoSupport.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/PangoSupport.h"

#include <fmt/format.h>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <variant>

namespace kit::detail {

namespace {

using Shape = SimpleSVGDrawing::Shape;
using Segment = SimpleSVGDrawing::Segment;
using Paint = SimpleSVGDrawing::Paint;
using Gradient = SimpleSVGDrawing::Gradient;
using Text = SimpleSVGDrawing::Text;

// A piece of the document, as a refusal shows it: at most 48 bytes, control characters as '?'.
std::string shown(std::string_view text)
{
    std::string out(text.substr(0, 48));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    if (text.size() > 48)
        out += "…";
    return out;
}

// Thrown inside the parser for anything this renderer does not draw, saying what it is; `placed` once
// the element it is in has been named.
struct Unsupported {
    std::string what;
    bool placed = false;

    // Names the attribute, with its value, that what is not drawn was found in.
    void inAttribute(std::string_view name, std::string_view value)
    {
        what = fmt::format("{}=\"{}\" ({})", shown(name), shown(value), what);
    }
};

// The limits of a document: far beyond the pictures here, and each is refused beyond them.
constexpr std::size_t kLargestDocument = 4 << 20;
constexpr std::size_t kMostElements = 10000;
constexpr std::size_t kMostSegments = 200000;
constexpr std::size_t kLongestText = 1000; // bytes of one text element
constexpr std::size_t kMostText = 20000;   // bytes of all of them
constexpr double kLargestNumber = 1e9;     // in absolute value
constexpr double kLargestFontSize = 1000;  // in the text's own units
constexpr std::size_t kMostStops = 256;    // of one gradient

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads numbers separated by spaces and commas, as SVG writes them ("1.5.5" is two, "1-2" is two).
class NumberReader {
public:
    explicit NumberReader(std::string_view text)
        : _text(text)
    {
    }

    void skipSeparators()
    {
        while (_at < _text.size() && (isSpace(_text[_at]) || _text[_at] == ','))
            ++_at;
    }
    bool atEnd()
    {
        skipSeparators();
        return _at >= _text.size();
    }
    char peek()
    {
        skipSeparators();
        return _at < _text.size() ? _text[_at] : '\0';
    }
    void advance() { ++_at; }

    double number()
    {
        skipSeparators();
        std::size_t start = _at;
        if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-'))
            ++_at;
        bool digits = false, point = false;
        while (_at < _text.size()) {
            char c = _text[_at];
            if (c >= '0' && c <= '9') {
                digits = true;
            } else if (c == '.' && !point) {
                point = true;
            } else {
                break;
            }
            ++_at;
        }
        if (!digits)
            throw Unsupported{fmt::format("\"{}\" is no number", shown(_text.substr(start, 16)))};
        if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E')) {
            std::size_t exponent = _at + 1;
            if (exponent < _text.size() && (_text[exponent] == '+' || _text[exponent] == '-'))
                ++exponent;
            if (exponent < _text.size() && _text[exponent] >= '0' && _text[exponent] <= '9') {
                _at = exponent;
                while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9')
                    ++_at;
            }
        }
        std::string_view part = _text.substr(start, _at - start);
        if (!part.empty() && part.front() == '+')
            part.remove_prefix(1);
        double value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size() || !(std::fabs(value) <= kLargestNumber))
            throw Unsupported{fmt::format("the number \"{}\" is out of range", shown(part))};
        return value;
    }

    // An arc's flag: one digit, which may stand against the next number ("011").
    bool flag()
    {
        skipSeparators();
        if (_at >= _text.size() || (_text[_at] != '0' && _text[_at] != '1'))
            throw Unsupported{"an arc flag that is neither 0 nor 1"};
        return _text[_at++] == '1';
    }

private:
    std::string_view _text;
    std::size_t _at = 0;
};

double parseNumber(std::string_view text)
{
    NumberReader reader(text);
    double value = reader.number();
    if (!reader.atEnd())
        throw Unsupported{"more than one number"};
    return value;
}

// A length in pixels ("12", "12px").
double parseLength(std::string_view text)
{
    if (text.ends_with("px"))
        text.remove_suffix(2);
    return parseNumber(text);
}

// A gradient's coordinate: a number, or a percentage of its box.
double parseFraction(std::string_view text)
{
    if (text.ends_with("%")) {
        text.remove_suffix(1);
        return parseNumber(text) / 100;
    }
    return parseNumber(text);
}

struct Color {
    double red, green, blue, alpha = 1;
};

// #rgb, #rgba, #rrggbb and #rrggbbaa, and the two colour names the pictures use.
std::optional<Color> parseColor(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    if (text == "black")
        return Color{0, 0, 0};
    if (text == "white")
        return Color{1, 1, 1};
    if (text.empty() || text.front() != '#')
        return std::nullopt;
    std::string digits(text);
    if (text.size() == 4 || text.size() == 5) {
        digits = "#";
        for (char c : text.substr(1))
            digits.append(2, c);
    }
    auto color = kit::Color::fromHex(digits);
    if (!color)
        return std::nullopt;
    return Color{color->redComponent(), color->greenComponent(), color->blueComponent(),
                 color->alphaComponent()};
}

// a × b, both as Cairo's (xx, yx, xy, yy, x0, y0): b applied first.
void multiply(double* a, const double* b)
{
    double r[6] = {a[0] * b[0] + a[2] * b[1],        a[1] * b[0] + a[3] * b[1],
                   a[0] * b[2] + a[2] * b[3],        a[1] * b[2] + a[3] * b[3],
                   a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5]};
    std::copy(r, r + 6, a);
}

// Applies the transform list `text` to `matrix`.
void parseTransform(std::string_view text, double* matrix)
{
    std::size_t at = 0;
    constexpr double pi = 3.14159265358979323846;
    for (;;) {
        while (at < text.size() && (isSpace(text[at]) || text[at] == ','))
            ++at;
        if (at >= text.size())
            return;
        auto open = text.find('(', at), close = text.find(')', at);
        if (open == std::string_view::npos || close == std::string_view::npos || close < open)
            throw Unsupported{"a transform without its parentheses"};
        std::string_view name = text.substr(at, open - at);
        while (!name.empty() && isSpace(name.back()))
            name.remove_suffix(1);
        NumberReader reader(text.substr(open + 1, close - open - 1));
        std::vector<double> values;
        while (!reader.atEnd())
            values.push_back(reader.number());
        at = close + 1;
        double step[6] = {1, 0, 0, 1, 0, 0};
        if (name == "matrix" && values.size() == 6) {
            std::copy(values.begin(), values.end(), step);
        } else if (name == "translate" && (values.size() == 1 || values.size() == 2)) {
            step[4] = values[0];
            step[5] = values.size() == 2 ? values[1] : 0;
        } else if (name == "scale" && (values.size() == 1 || values.size() == 2)) {
            step[0] = values[0];
            step[3] = values.size() == 2 ? values[1] : values[0];
        } else if (name == "rotate" && (values.size() == 1 || values.size() == 3)) {
            double angle = values[0] * pi / 180, c = std::cos(angle), s = std::sin(angle);
            double cx = values.size() == 3 ? values[1] : 0, cy = values.size() == 3 ? values[2] : 0;
            double rotation[6] = {c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy};
            std::copy(rotation, rotation + 6, step);
        } else if (name == "skewX" && values.size() == 1) {
            step[2] = std::tan(values[0] * pi / 180);
        } else if (name == "skewY" && values.size() == 1) {
            step[1] = std::tan(values[0] * pi / 180);
        } else {
            throw Unsupported{
                fmt::format("the transform \"{}\" with {} numbers", shown(name), values.size())};
        }
        multiply(matrix, step);
    }
}

// Builds outlines the way the SVG library does: elliptical arcs become cubic Béziers of at most a
// quarter turn each.
class PathBuilder {
public:
    std::vector<Segment> segments;

    void moveTo(double x, double y)
    {
        segments.push_back({Segment::Kind::move, {x, y}});
        _x = _startX = x;
        _y = _startY = y;
        _open = true;
    }
    void lineTo(double x, double y)
    {
        ensureStarted();
        segments.push_back({Segment::Kind::line, {x, y}});
        _x = x;
        _y = y;
    }
    void curveTo(double x1, double y1, double x2, double y2, double x, double y)
    {
        ensureStarted();
        segments.push_back({Segment::Kind::curve, {x1, y1, x2, y2, x, y}});
        _x = x;
        _y = y;
    }
    void close()
    {
        if (!_open)
            return;
        segments.push_back({Segment::Kind::close, {}});
        _x = _startX;
        _y = _startY;
    }
    double x() const { return _x; }
    double y() const { return _y; }

    // The arc from the current point to (x, y) of the ellipse with radii rx, ry turned by `degrees`,
    // chosen by the two flags (the SVG rules for out-of-range radii included).
    void arcTo(double rx, double ry, double degrees, bool largeArc, bool sweep, double x, double y)
    {
        const double x1 = _x, y1 = _y;
        if (x1 == x && y1 == y)
            return;
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        if (rx == 0 || ry == 0) {
            lineTo(x, y);
            return;
        }
        constexpr double pi = 3.14159265358979323846;
        const double phi = std::fmod(degrees, 360) * pi / 180, c = std::cos(phi), s = std::sin(phi);
        const double dx = (x1 - x) / 2, dy = (y1 - y) / 2;
        const double x1p = c * dx + s * dy, y1p = -s * dx + c * dy;
        const double lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        double numerator = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
        double denominator = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
        double k = denominator == 0 ? 0 : std::sqrt(std::max(0.0, numerator / denominator));
        if (largeArc == sweep)
            k = -k;
        const double cxp = k * rx * y1p / ry, cyp = -k * ry * x1p / rx;
        const double cx = c * cxp - s * cyp + (x1 + x) / 2, cy = s * cxp + c * cyp + (y1 + y) / 2;
        auto angle = [](double ux, double uy, double vx, double vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        const double theta1 = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
        double delta = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
        if (sweep && delta < 0)
            delta += 2 * pi;
        else if (!sweep && delta > 0)
            delta -= 2 * pi;
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(delta) / (pi / 2 + 0.001))));
        const double step = delta / pieces;
        const double t = 4.0 / 3.0 * std::tan(step / 4);
        auto point = [&](double theta, double* out) {
            double ex = rx * std::cos(theta), ey = ry * std::sin(theta);
            out[0] = c * ex - s * ey + cx;
            out[1] = s * ex + c * ey + cy;
        };
        for (int i = 0; i < pieces; ++i) {
            const double a = theta1 + i * step, b = a + step;
            double from[2], to[2];
            point(a, from);
            point(b, to);
            // The tangents at both ends, scaled by t.
            const double d1x = -rx * std::sin(a), d1y = ry * std::cos(a);
            const double d2x = -rx * std::sin(b), d2y = ry * std::cos(b);
            const double c1x = from[0] + t * (c * d1x - s * d1y), c1y = from[1] + t * (s * d1x + c * d1y);
            const double c2x = to[0] - t * (c * d2x - s * d2y), c2y = to[1] - t * (s * d2x + c * d2y);
            if (i == pieces - 1)
                to[0] = x, to[1] = y;
            curveTo(c1x, c1y, c2x, c2y, to[0], to[1]);
        }
    }

private:
    void ensureStarted()
    {
        if (!_open)
            moveTo(_x, _y);
    }

    double _x = 0, _y = 0, _startX = 0, _startY = 0;
    bool _open = false;
};

std::vector<Segment> parsePathData(std::string_view data)
{
    PathBuilder path;
    NumberReader reader(data);
    char command = '\0';
    double lastControlX = 0, lastControlY = 0;
    char previous = '\0';
    while (!reader.atEnd()) {
        char next = reader.peek();
        if (std::isalpha(static_cast<unsigned char>(next))) {
            command = next;
            reader.advance();
        } else if (command == '\0') {
            throw Unsupported{"path data that does not start with a command"};
        }
        const bool relative = std::islower(static_cast<unsigned char>(command));
        const double ox = relative ? path.x() : 0, oy = relative ? path.y() : 0;
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        // A smooth curve reflects the previous curve's last control point, else starts at the point.
        auto reflected = [&](bool afterCubic) {
            bool follows =
                afterCubic ? (previous == 'C' || previous == 'S') : (previous == 'Q' || previous == 'T');
            return follows ? std::pair{2 * path.x() - lastControlX, 2 * path.y() - lastControlY}
                           : std::pair{path.x(), path.y()};
        };
        switch (upper) {
        case 'M': {
            double x = reader.number() + ox, y = reader.number() + oy;
            path.moveTo(x, y);
            command = relative ? 'l' : 'L'; // further pairs are lines
            break;
        }
        case 'L': {
            double x = reader.number() + ox, y = reader.number() + oy;
            path.lineTo(x, y);
            break;
        }
        case 'H':
            path.lineTo(reader.number() + ox, path.y());
            break;
        case 'V':
            path.lineTo(path.x(), reader.number() + oy);
            break;
        case 'C': {
            double x1 = reader.number() + ox, y1 = reader.number() + oy;
            double x2 = reader.number() + ox, y2 = reader.number() + oy;
            double x = reader.number() + ox, y = reader.number() + oy;
            path.curveTo(x1, y1, x2, y2, x, y);
            lastControlX = x2, lastControlY = y2;
            break;
        }
        case 'S': {
            auto [x1, y1] = reflected(true);
            double x2 = reader.number() + ox, y2 = reader.number() + oy;
            double x = reader.number() + ox, y = reader.number() + oy;
            path.curveTo(x1, y1, x2, y2, x, y);
            lastControlX = x2, lastControlY = y2;
            break;
        }
        case 'Q':
        case 'T': {
            double qx, qy;
            if (upper == 'Q') {
                qx = reader.number() + ox;
                qy = reader.number() + oy;
            } else {
                std::tie(qx, qy) = reflected(false);
            }
            double x = reader.number() + ox, y = reader.number() + oy;
            const double sx = path.x(), sy = path.y();
            path.curveTo(sx + 2.0 / 3 * (qx - sx), sy + 2.0 / 3 * (qy - sy), x + 2.0 / 3 * (qx - x),
                         y + 2.0 / 3 * (qy - y), x, y);
            lastControlX = qx, lastControlY = qy;
            break;
        }
        case 'A': {
            double rx = reader.number(), ry = reader.number(), rotation = reader.number();
            bool largeArc = reader.flag(), sweep = reader.flag();
            double x = reader.number() + ox, y = reader.number() + oy;
            path.arcTo(rx, ry, rotation, largeArc, sweep, x, y);
            break;
        }
        case 'Z':
            path.close();
            // Z takes no numbers, so it cannot repeat: a number after it is an error, which would
            // otherwise close the path again and again without reading on.
            if (!reader.atEnd() && !std::isalpha(static_cast<unsigned char>(reader.peek())))
                throw Unsupported{"a number after a close-path command"};
            break;
        default:
            throw Unsupported{fmt::format("the path command '{}'", command)};
        }
        previous = upper;
        if (path.segments.size() > kMostSegments)
            throw Unsupported{fmt::format("outlines of more than {} segments in all", kMostSegments)};
    }
    return std::move(path.segments);
}

// The outline of an ellipse, as four quarter arcs from its rightmost point.
void ellipse(PathBuilder& path, double cx, double cy, double rx, double ry)
{
    path.moveTo(cx + rx, cy);
    path.arcTo(rx, ry, 0, false, true, cx, cy + ry);
    path.arcTo(rx, ry, 0, false, true, cx - rx, cy);
    path.arcTo(rx, ry, 0, false, true, cx, cy - ry);
    path.arcTo(rx, ry, 0, false, true, cx + rx, cy);
    path.close();
}

// The painting and text properties that children inherit.
struct Style {
    std::string fill = "#000000", stroke = "none";
    double fillOpacity = 1, strokeOpacity = 1, strokeWidth = 1, miterLimit = 4;
    bool evenOdd = false;
    int lineCap = CAIRO_LINE_CAP_BUTT, lineJoin = CAIRO_LINE_JOIN_MITER;
    std::vector<double> dashes;
    std::string fontFamily = "sans-serif";
    double fontSize = 16;
    int fontWeight = 400;
    SimpleSVGDrawing::Text::Anchor anchor = SimpleSVGDrawing::Text::Anchor::start;
};

// Applies one attribute of an element to the properties it passes on; throws for one not understood.
void applyAttribute(std::string_view name, std::string_view value, Style& style, double* transform,
                    std::string_view element)
{
    // Geometry the element reads itself, and names that change nothing drawn.
    static constexpr std::string_view kGeometry[] = {"d",  "x",  "y",  "width", "height", "rx",
                                                     "ry", "cx", "cy", "r",     "id"};
    if (std::find(std::begin(kGeometry), std::end(kGeometry), name) != std::end(kGeometry)) {
        if (element == "g" && name != "id")
            throw Unsupported{"geometry on a group"};
        return;
    }
    if (name == "opacity" && element == "text") {
        // Text without a stroke is one layer of paint, so its opacity is its fill's.
        style.fillOpacity *= std::clamp(parseNumber(value), 0.0, 1.0);
        return;
    }
    if (name == "fill") {
        style.fill = value;
    } else if (name == "stroke") {
        style.stroke = value;
    } else if (name == "fill-opacity") {
        style.fillOpacity = std::clamp(parseNumber(value), 0.0, 1.0);
    } else if (name == "stroke-opacity") {
        style.strokeOpacity = std::clamp(parseNumber(value), 0.0, 1.0);
    } else if (name == "stroke-width") {
        style.strokeWidth = parseLength(value);
        if (style.strokeWidth < 0)
            throw Unsupported{"a negative stroke width"}; // an error, which other renderers ignore
    } else if (name == "stroke-miterlimit") {
        style.miterLimit = parseNumber(value);
        if (style.miterLimit < 1)
            throw Unsupported{"a miter limit below 1"};
    } else if (name == "fill-rule") {
        if (value != "evenodd" && value != "nonzero")
            throw Unsupported{"an unknown fill rule"};
        style.evenOdd = value == "evenodd";
    } else if (name == "stroke-linecap") {
        if (value == "butt")
            style.lineCap = CAIRO_LINE_CAP_BUTT;
        else if (value == "round")
            style.lineCap = CAIRO_LINE_CAP_ROUND;
        else if (value == "square")
            style.lineCap = CAIRO_LINE_CAP_SQUARE;
        else
            throw Unsupported{"an unknown line cap"};
    } else if (name == "stroke-linejoin") {
        if (value == "miter")
            style.lineJoin = CAIRO_LINE_JOIN_MITER;
        else if (value == "round")
            style.lineJoin = CAIRO_LINE_JOIN_ROUND;
        else if (value == "bevel")
            style.lineJoin = CAIRO_LINE_JOIN_BEVEL;
        else
            throw Unsupported{"an unknown line join"};
    } else if (name == "stroke-dasharray") {
        style.dashes.clear();
        if (value != "none") {
            NumberReader reader(value);
            while (!reader.atEnd()) {
                style.dashes.push_back(reader.number());
                if (style.dashes.size() > 64)
                    throw Unsupported{"more than 64 dashes"};
            }
            double total = 0;
            for (double dash : style.dashes) {
                if (dash < 0)
                    throw Unsupported{"a negative dash"};
                total += dash;
            }
            if (total == 0)
                style.dashes.clear();
            else if (style.dashes.size() % 2 == 1)
                style.dashes.insert(style.dashes.end(), style.dashes.begin(), style.dashes.end());
        }
    } else if (name == "font-family") {
        style.fontFamily = value;
    } else if (name == "font-size") {
        style.fontSize = parseLength(value);
        if (!(style.fontSize > 0 && style.fontSize <= kLargestFontSize))
            throw Unsupported{fmt::format("a font size outside 0 to {}", kLargestFontSize)};
    } else if (name == "font-weight") {
        if (value == "normal") {
            style.fontWeight = 400;
        } else if (value == "bold") {
            style.fontWeight = 700;
        } else {
            double weight = parseNumber(value);
            if (weight < 100 || weight > 900 || weight != std::floor(weight / 100) * 100)
                throw Unsupported{"a font weight that is not 100, 200, … 900"};
            style.fontWeight = static_cast<int>(weight);
        }
    } else if (name == "font-style") {
        if (value != "normal")
            throw Unsupported{"a font style other than normal"};
    } else if (name == "text-anchor") {
        using Anchor = SimpleSVGDrawing::Text::Anchor;
        if (value == "start")
            style.anchor = Anchor::start;
        else if (value == "middle")
            style.anchor = Anchor::middle;
        else if (value == "end")
            style.anchor = Anchor::end;
        else
            throw Unsupported{"an unknown text anchor"};
    } else if (name == "transform") {
        parseTransform(value, transform);
    } else {
        throw Unsupported{"an attribute not drawn here"};
    }
}

// Elements nested deeper than this are refused (the pictures here nest two deep): the parser walks them
// recursively.
constexpr int kDeepestGroup = 64;

// The text of an element as SVG's default white-space rule gives it: line breaks removed, tabs as
// spaces, runs of spaces as one, none at either end.
std::string collapsedText(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\r')
            continue;
        if (c == '\t')
            c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

class Parser {
public:
    explicit Parser(const pugi::xml_node& root) { collectGradients(root); }

    void element(const pugi::xml_node& node, Style style, const double* parentTransform,
                 std::vector<SimpleSVGDrawing::Element>& elements, int depth = 0)
    {
        std::string_view name = node.name();
        try {
            if (depth > kDeepestGroup)
                throw Unsupported{fmt::format("elements nested more than {} deep", kDeepestGroup)};
            // Gradients are read before the elements that paint with them.
            if (name == "defs" || name == "title" || name == "desc" || name == "metadata" ||
                name == "linearGradient" || name == "radialGradient")
                return;
            if (elements.size() >= kMostElements)
                throw Unsupported{fmt::format("more than {} elements", kMostElements)};
            double transform[6];
            std::copy(parentTransform, parentTransform + 6, transform);
            for (const auto& attribute : node.attributes()) {
                try {
                    applyAttribute(attribute.name(), attribute.value(), style, transform, name);
                } catch (Unsupported& unsupported) {
                    unsupported.inAttribute(attribute.name(), attribute.value());
                    throw;
                }
            }
            if (name == "g") {
                for (const auto& child : node.children())
                    if (child.type() == pugi::node_element)
                        element(child, style, transform, elements, depth + 1);
                return;
            }
            if (name == "text") {
                text(node, style, transform, elements);
                return;
            }
            shape(node, style, transform, elements);
        } catch (Unsupported& unsupported) {
            if (!unsupported.placed) {
                unsupported.what = fmt::format("<{}>: {}", shown(name), unsupported.what);
                unsupported.placed = true;
            }
            throw;
        }
    }

private:
    // The length an attribute of the element gives, or `fallback` where it has none.
    static double length(const pugi::xml_node& node, const char* name, double fallback)
    {
        auto attribute = node.attribute(name);
        if (!attribute)
            return fallback;
        try {
            return parseLength(attribute.value());
        } catch (Unsupported& unsupported) {
            unsupported.inAttribute(name, attribute.value());
            throw;
        }
    }

    void shape(const pugi::xml_node& node, const Style& style, const double* transform,
               std::vector<SimpleSVGDrawing::Element>& elements)
    {
        std::string_view name = node.name();
        PathBuilder path;
        auto number = [&](const char* attribute, double fallback) {
            return length(node, attribute, fallback);
        };
        if (name == "path") {
            auto data = node.attribute("d");
            try {
                path.segments = parsePathData(data.value());
            } catch (Unsupported& unsupported) {
                unsupported.inAttribute("d", data.value());
                throw;
            }
        } else if (name == "rect") {
            double x = number("x", 0), y = number("y", 0), w = number("width", 0), h = number("height", 0);
            bool hasRx = node.attribute("rx"), hasRy = node.attribute("ry");
            double rx = number("rx", 0), ry = number("ry", 0);
            if (hasRx && !hasRy)
                ry = rx;
            else if (hasRy && !hasRx)
                rx = ry;
            if (w < 0 || h < 0 || rx < 0 || ry < 0)
                throw Unsupported{"a negative size or corner radius"};
            if (w == 0 || h == 0)
                return;
            rx = std::min(rx, w / 2);
            ry = std::min(ry, h / 2);
            if (rx == 0 || ry == 0) {
                path.moveTo(x, y);
                path.lineTo(x + w, y);
                path.lineTo(x + w, y + h);
                path.lineTo(x, y + h);
                path.close();
            } else {
                path.moveTo(x + rx, y);
                path.lineTo(x + w - rx, y);
                path.arcTo(rx, ry, 0, false, true, x + w, y + ry);
                path.lineTo(x + w, y + h - ry);
                path.arcTo(rx, ry, 0, false, true, x + w - rx, y + h);
                path.lineTo(x + rx, y + h);
                path.arcTo(rx, ry, 0, false, true, x, y + h - ry);
                path.lineTo(x, y + ry);
                path.arcTo(rx, ry, 0, false, true, x + rx, y);
                path.close();
            }
        } else if (name == "circle") {
            double r = number("r", 0);
            if (r < 0)
                throw Unsupported{"a negative radius"};
            if (r == 0)
                return;
            ellipse(path, number("cx", 0), number("cy", 0), r, r);
        } else if (name == "ellipse") {
            double rx = number("rx", 0), ry = number("ry", 0);
            if (rx < 0 || ry < 0)
                throw Unsupported{"a negative radius"};
            if (rx == 0 || ry == 0)
                return;
            ellipse(path, number("cx", 0), number("cy", 0), rx, ry);
        } else {
            throw Unsupported{"an element not drawn here"};
        }
        for (const auto& child : node.children())
            if (child.type() == pugi::node_element) // animations and the like
                throw Unsupported{fmt::format("the child element <{}>", shown(child.name()))};
        _segments += path.segments.size();
        if (_segments > kMostSegments)
            throw Unsupported{fmt::format("outlines of more than {} segments in all", kMostSegments)};
        Shape shape;
        shape.path = std::move(path.segments);
        std::copy(transform, transform + 6, shape.transform);
        shape.fill = paint(style.fill, style.fillOpacity);
        shape.stroke = paint(style.stroke, style.strokeOpacity);
        if (style.strokeWidth <= 0)
            shape.stroke.kind = Paint::Kind::none;
        if (shape.stroke.kind == Paint::Kind::gradient)
            throw Unsupported{"a gradient stroke"};
        shape.evenOdd = style.evenOdd;
        shape.strokeWidth = style.strokeWidth;
        shape.miterLimit = style.miterLimit;
        shape.lineCap = style.lineCap;
        shape.lineJoin = style.lineJoin;
        shape.dashes = style.dashes;
        elements.push_back(std::move(shape));
    }

    // One line of plain text at one position: no spans, no per-glyph positions, no stroke.
    void text(const pugi::xml_node& node, const Style& style, const double* transform,
              std::vector<SimpleSVGDrawing::Element>& elements)
    {
        Text text;
        text.x = length(node, "x", 0);
        text.y = length(node, "y", 0);
        std::string content;
        for (const auto& child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
                content += child.value();
            else if (child.type() == pugi::node_element)
                throw Unsupported{fmt::format("the child element <{}>", shown(child.name()))};
            if (content.size() > kLongestText)
                throw Unsupported{fmt::format("a text longer than {} bytes", kLongestText)};
        }
        text.content = collapsedText(content);
        _textBytes += text.content.size();
        if (_textBytes > kMostText)
            throw Unsupported{fmt::format("texts of more than {} bytes in all", kMostText)};
        if (text.content.empty())
            return;
        if (!g_utf8_validate(text.content.data(), static_cast<gssize>(text.content.size()), nullptr))
            throw Unsupported{"text that is not UTF-8"};
        auto font = kit::Font::forFamilyList(style.fontFamily, style.fontSize,
                                             static_cast<kit::FontWeight>(style.fontWeight));
        if (!font)
            throw Unsupported{
                fmt::format("the font family \"{}\", which names no face here", shown(style.fontFamily))};
        text.font = std::move(font);
        text.anchor = style.anchor;
        Paint stroke = paint(style.stroke, style.strokeOpacity);
        if (stroke.kind != Paint::Kind::none && style.strokeWidth > 0)
            throw Unsupported{"stroked text"};
        Paint fill = paint(style.fill, style.fillOpacity);
        if (fill.kind == Paint::Kind::gradient)
            throw Unsupported{"text filled with a gradient"};
        if (fill.kind == Paint::Kind::none)
            return;
        text.red = fill.red, text.green = fill.green, text.blue = fill.blue, text.alpha = fill.alpha;
        std::copy(transform, transform + 6, text.transform);
        elements.push_back(std::move(text));
    }

    Paint paint(std::string_view value, double opacity) const
    {
        Paint paint;
        if (value == "none")
            return paint;
        if (value.starts_with("url(#") && value.ends_with(")")) {
            auto found = _gradients.find(std::string(value.substr(5, value.size() - 6)));
            if (found == _gradients.end() || opacity != 1)
                throw Unsupported{found == _gradients.end()
                                      ? fmt::format("the reference \"{}\" to no gradient", shown(value))
                                      : std::string("a gradient with an opacity")};
            paint.kind = Paint::Kind::gradient;
            paint.gradient = found->second;
            return paint;
        }
        auto color = parseColor(value);
        if (!color)
            throw Unsupported{fmt::format("the paint \"{}\"", shown(value))};
        paint.kind = Paint::Kind::color;
        paint.red = color->red;
        paint.green = color->green;
        paint.blue = color->blue;
        paint.alpha = opacity * color->alpha;
        return paint;
    }

    void collectGradients(const pugi::xml_node& node, int depth = 0)
    {
        if (depth > kDeepestGroup)
            throw Unsupported{fmt::format("elements nested more than {} deep", kDeepestGroup)};
        for (const auto& child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            std::string_view name = child.name();
            if (name == "linearGradient" || name == "radialGradient") {
                std::string id = child.attribute("id").value();
                if (id.empty() || _gradients.count(id))
                    throw Unsupported{id.empty()
                                          ? std::string("a gradient without an id")
                                          : fmt::format("a second gradient with the id \"{}\"", shown(id))};
                if (_gradients.size() >= kMostElements)
                    throw Unsupported{fmt::format("more than {} gradients", kMostElements)};
                _gradients[id] = std::make_shared<const Gradient>(gradient(child, name == "radialGradient"));
            } else {
                collectGradients(child, depth + 1);
            }
        }
    }

    static Gradient gradient(const pugi::xml_node& node, bool radial)
    {
        Gradient gradient;
        gradient.radial = radial;
        double* c = gradient.coordinates;
        if (radial) {
            c[0] = c[1] = c[2] = 0.5;
        } else {
            c[2] = 1;
        }
        bool focusX = false, focusY = false;
        for (const auto& attribute : node.attributes()) {
            std::string_view name = attribute.name(), value = attribute.value();
            static constexpr std::string_view kLinear[] = {"x1", "y1", "x2", "y2"};
            static constexpr std::string_view kRadial[] = {"cx", "cy", "r", "fx", "fy"};
            auto index = [&](auto& names) {
                auto at = std::find(std::begin(names), std::end(names), name);
                return at == std::end(names) ? -1 : static_cast<int>(at - std::begin(names));
            };
            if (int i = radial ? index(kRadial) : index(kLinear); i >= 0) {
                c[i] = parseFraction(value);
                focusX |= radial && i == 3;
                focusY |= radial && i == 4;
            } else if (name == "gradientUnits") {
                if (value != "objectBoundingBox" && value != "userSpaceOnUse")
                    throw Unsupported{"gradient units other than objectBoundingBox and userSpaceOnUse"};
                gradient.boundingBoxUnits = value == "objectBoundingBox";
            } else if (name == "gradientTransform") {
                parseTransform(value, gradient.transform);
            } else if (name == "spreadMethod") {
                if (value != "pad")
                    throw Unsupported{"a gradient spread other than pad"};
            } else if (name != "id") {
                throw Unsupported{fmt::format("the gradient attribute \"{}\"", shown(name))};
            }
        }
        if (radial) {
            if (c[2] < 0)
                throw Unsupported{"a negative gradient radius"};
            if (!focusX)
                c[3] = c[0];
            if (!focusY)
                c[4] = c[1];
        }
        double last = 0;
        for (const auto& stop : node.children()) {
            if (stop.type() != pugi::node_element)
                continue;
            if (std::string_view(stop.name()) != "stop")
                throw Unsupported{fmt::format("the element <{}> in a gradient", shown(stop.name()))};
            SimpleSVGDrawing::Stop entry{0, 0, 0, 0, 1};
            double colorAlpha = 1, opacity = 1;
            for (const auto& attribute : stop.attributes()) {
                std::string_view name = attribute.name(), value = attribute.value();
                if (name == "offset") {
                    entry.offset = std::clamp(parseFraction(value), 0.0, 1.0);
                } else if (name == "stop-color") {
                    auto color = parseColor(value);
                    if (!color)
                        throw Unsupported{fmt::format("the stop colour \"{}\"", shown(value))};
                    entry.red = color->red, entry.green = color->green, entry.blue = color->blue;
                    colorAlpha = color->alpha;
                } else if (name == "stop-opacity") {
                    opacity = std::clamp(parseNumber(value), 0.0, 1.0);
                } else if (name != "id") {
                    throw Unsupported{fmt::format("the stop attribute \"{}\"", shown(name))};
                }
            }
            entry.alpha = colorAlpha * opacity;
            // Each offset is at least the one before it.
            entry.offset = std::max(entry.offset, last);
            last = entry.offset;
            if (gradient.stops.size() >= kMostStops)
                throw Unsupported{fmt::format("a gradient of more than {} stops", kMostStops)};
            gradient.stops.push_back(entry);
        }
        if (gradient.stops.empty())
            throw Unsupported{"a gradient without stops"}; // painted as "none", which other renderers decide
        return gradient;
    }

    std::map<std::string, std::shared_ptr<const Gradient>> _gradients;
    std::size_t _segments = 0, _textBytes = 0;
};

void addPath(cairo_t* cr, const std::vector<Segment>& path)
{
    for (const auto& segment : path) {
        const double* p = segment.points;
        switch (segment.kind) {
        case Segment::Kind::move:
            cairo_move_to(cr, p[0], p[1]);
            break;
        case Segment::Kind::line:
            cairo_line_to(cr, p[0], p[1]);
            break;
        case Segment::Kind::curve:
            cairo_curve_to(cr, p[0], p[1], p[2], p[3], p[4], p[5]);
            break;
        case Segment::Kind::close:
            cairo_close_path(cr);
            break;
        }
    }
}

// The box around every point of the outline, control points included: for the shapes here they lie
// on the box.
void boundingBox(const std::vector<Segment>& path, double* box)
{
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& segment : path) {
        int count = segment.kind == Segment::Kind::curve ? 3 : segment.kind == Segment::Kind::close ? 0 : 1;
        for (int i = 0; i < count; ++i) {
            minX = std::min(minX, segment.points[2 * i]);
            maxX = std::max(maxX, segment.points[2 * i]);
            minY = std::min(minY, segment.points[2 * i + 1]);
            maxY = std::max(maxY, segment.points[2 * i + 1]);
        }
    }
    box[0] = minX, box[1] = minY, box[2] = maxX - minX, box[3] = maxY - minY;
}

// The pattern of a gradient for a shape; null when its box is empty (nothing is painted).
cairo_pattern_t* gradientPattern(const Gradient& gradient, const std::vector<Segment>& path)
{
    const double* c = gradient.coordinates;
    cairo_pattern_t* pattern = gradient.radial ? cairo_pattern_create_radial(c[3], c[4], 0, c[0], c[1], c[2])
                                               : cairo_pattern_create_linear(c[0], c[1], c[2], c[3]);
    for (const auto& stop : gradient.stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.red, stop.green, stop.blue, stop.alpha);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    double toUser[6];
    std::copy(gradient.transform, gradient.transform + 6, toUser);
    if (gradient.boundingBoxUnits) {
        double box[4];
        boundingBox(path, box);
        if (!(box[2] > 0 && box[3] > 0)) {
            cairo_pattern_destroy(pattern);
            return nullptr;
        }
        double unit[6] = {box[2], 0, 0, box[3], box[0], box[1]};
        multiply(unit, toUser);
        std::copy(unit, unit + 6, toUser);
    }
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, toUser[0], toUser[1], toUser[2], toUser[3], toUser[4], toUser[5]);
    if (cairo_matrix_invert(&matrix) != CAIRO_STATUS_SUCCESS) {
        cairo_pattern_destroy(pattern);
        return nullptr;
    }
    cairo_pattern_set_matrix(pattern, &matrix);
    return pattern;
}

// The product a × b of two of Cairo's matrices (b applied first), when it is invertible: Cairo refuses
// any other and then fails every later drawing on the context.
std::optional<cairo_matrix_t> invertibleProduct(const double* a, const cairo_matrix_t& b)
{
    cairo_matrix_t local, product;
    cairo_matrix_init(&local, a[0], a[1], a[2], a[3], a[4], a[5]);
    cairo_matrix_multiply(&product, &local, &b);
    cairo_matrix_t inverse = product;
    if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return product;
}

void renderShape(cairo_t* cr, const Shape& shape)
{
    cairo_new_path(cr);
    addPath(cr, shape.path);
    if (shape.fill.kind != Paint::Kind::none) {
        cairo_set_fill_rule(cr, shape.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        if (shape.fill.kind == Paint::Kind::color) {
            cairo_set_source_rgba(cr, shape.fill.red, shape.fill.green, shape.fill.blue, shape.fill.alpha);
            cairo_fill_preserve(cr);
        } else if (cairo_pattern_t* pattern = gradientPattern(*shape.fill.gradient, shape.path)) {
            // Cairo's image backend fails the target for good on a gradient it cannot map to pixels.
            cairo_matrix_t toPattern;
            cairo_pattern_get_matrix(pattern, &toPattern);
            if (drawing::canSample(cr, toPattern)) {
                cairo_set_source(cr, pattern);
                cairo_fill_preserve(cr);
            }
            cairo_pattern_destroy(pattern);
        }
    }
    if (shape.stroke.kind == Paint::Kind::color) {
        cairo_set_source_rgba(cr, shape.stroke.red, shape.stroke.green, shape.stroke.blue,
                              shape.stroke.alpha);
        cairo_set_line_width(cr, shape.strokeWidth);
        cairo_set_miter_limit(cr, shape.miterLimit);
        cairo_set_line_cap(cr, static_cast<cairo_line_cap_t>(shape.lineCap));
        cairo_set_line_join(cr, static_cast<cairo_line_join_t>(shape.lineJoin));
        cairo_set_dash(cr, shape.dashes.data(), static_cast<int>(shape.dashes.size()), 0);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
}

// Type up to this size in device pixels is drawn as glyphs; bigger type as outlines (no glyph
// bitmaps of its size), and type past the largest drawing not at all.
constexpr double kLargestGlyphs = 256;

void renderText(cairo_t* cr, const Text& text)
{
    if (!text.font)
        return;
    const double size = text.font->pointSize();
    double dx = size, dy = 0, ex = 0, ey = size;
    cairo_user_to_device_distance(cr, &dx, &dy);
    cairo_user_to_device_distance(cr, &ex, &ey);
    const double deviceSize = std::max(std::hypot(dx, dy), std::hypot(ex, ey));
    if (!(deviceSize <= SimpleSVGDrawing::kLargestSide))
        return;
    // The em's narrowest extent on the device, at least: |det| over the larger extent. Type flattened
    // below a quarter of a pixel shows nothing, and FreeType cannot make glyphs of so singular a
    // transform (Cairo then fails the context).
    if (!(std::fabs(dx * ey - dy * ex) / deviceSize >= 0.25))
        return;
    // One unit of the shared context is one unit of user space, so the type is laid out at its size
    // in the drawing and scales with the drawing.
    PangoLayout* layout = pango_layout_new(kit::text::sharedContext());
    PangoFontDescription* description = kit::text::newFontDescription(*text.font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, text.content.data(), static_cast<int>(text.content.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double width = double(logical.width) / PANGO_SCALE;
    const double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    double left = text.x;
    if (text.anchor == Text::Anchor::middle)
        left -= width / 2;
    else if (text.anchor == Text::Anchor::end)
        left -= width;
    cairo_set_source_rgba(cr, text.red, text.green, text.blue, text.alpha);
    cairo_move_to(cr, left - double(logical.x) / PANGO_SCALE, text.y - baseline);
    if (deviceSize <= kLargestGlyphs) {
        pango_cairo_show_layout(cr, layout);
    } else {
        pango_cairo_layout_path(cr, layout);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    drawing::checkDrawing(cr, "an SVG drawing's text (pango_cairo_show_layout)");
    g_object_unref(layout);
}

} // namespace

std::unique_ptr<SimpleSVGDrawing> SimpleSVGDrawing::parse(std::string_view document, std::string* refusal)
{
    auto refuse = [&](std::string why) -> std::unique_ptr<SimpleSVGDrawing> {
        if (refusal)
            *refusal = std::move(why);
        return nullptr;
    };
    if (document.size() > kLargestDocument)
        return refuse(fmt::format("a document of more than {} bytes", kLargestDocument));
    pugi::xml_document xml;
    // Entities beyond XML's own are not expanded: a document that has them is refused below.
    if (auto result =
            xml.load_buffer(document.data(), document.size(), pugi::parse_default | pugi::parse_doctype);
        !result)
        return refuse(
            fmt::format("not well-formed XML ({} at byte {})", result.description(), result.offset));
    pugi::xml_node root;
    for (const auto& node : xml.children()) {
        if (node.type() == pugi::node_doctype)
            return refuse("a document type declaration");
        if (node.type() == pugi::node_element) {
            if (root)
                return refuse("more than one root element");
            root = node;
        }
    }
    if (!root || std::string_view(root.name()) != "svg")
        return refuse(root ? fmt::format("the root element <{}>", shown(root.name())) : "no root element");
    try {
        auto drawing = std::make_unique<SimpleSVGDrawing>();
        bool hasViewBox = false, hasWidth = false, hasHeight = false;
        Style style;
        double transform[6] = {1, 0, 0, 1, 0, 0};
        for (const auto& attribute : root.attributes()) {
            std::string_view name = attribute.name(), value = attribute.value();
            try {
                if (name == "xmlns" || name.starts_with("xmlns:") || name == "version" || name == "id") {
                    if ((name == "xmlns" && value != "http://www.w3.org/2000/svg"))
                        throw Unsupported{"a namespace other than SVG's"};
                } else if (name == "width") {
                    drawing->_size.width = parseLength(value);
                    hasWidth = true;
                } else if (name == "height") {
                    drawing->_size.height = parseLength(value);
                    hasHeight = true;
                } else if (name == "viewBox") {
                    NumberReader reader(value);
                    for (double& side : drawing->_viewBox)
                        side = reader.number();
                    if (!reader.atEnd() || drawing->_viewBox[2] <= 0 || drawing->_viewBox[3] <= 0)
                        throw Unsupported{"not four numbers with a width and height above 0"};
                    hasViewBox = true;
                } else if (name == "preserveAspectRatio") {
                    if (value != "xMidYMid meet" && value != "xMidYMid")
                        throw Unsupported{"an alignment other than xMidYMid meet"};
                } else if (name == "transform") {
                    throw Unsupported{"a transform of the root element"};
                } else {
                    applyAttribute(name, value, style, transform, "g");
                }
            } catch (Unsupported& unsupported) {
                unsupported.inAttribute(name, value);
                unsupported.what = "<svg>: " + unsupported.what;
                unsupported.placed = true;
                throw;
            }
        }
        if (!hasWidth && !hasHeight && hasViewBox) {
            // Without a stated size the view box gives it, one unit a pixel.
            drawing->_size = Size{drawing->_viewBox[2], drawing->_viewBox[3]};
        }
        const Size size = drawing->_size;
        if (!(size.width > 0 && size.height > 0 && size.width <= kLargestSide && size.height <= kLargestSide))
            return refuse(fmt::format("<svg>: a size of {} × {}, not from 0 to {} pixels a side", size.width,
                                      size.height, kLargestSide));
        if (!hasViewBox) {
            drawing->_viewBox[2] = drawing->_size.width;
            drawing->_viewBox[3] = drawing->_size.height;
        }
        Parser parser(root);
        for (const auto& child : root.children()) {
            if (child.type() == pugi::node_element) {
                parser.element(child, style, transform, drawing->_elements);
            } else if (child.type() != pugi::node_comment && child.type() != pugi::node_pi &&
                       !(child.type() == pugi::node_pcdata &&
                         std::all_of(child.value(), child.value() + std::strlen(child.value()), isSpace))) {
                return refuse("<svg>: text outside a text element");
            }
        }
        return drawing;
    } catch (const Unsupported& unsupported) {
        return refuse(unsupported.what);
    }
}

void SimpleSVGDrawing::render(cairo_t* cr, double x, double y, double width, double height) const
{
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return;
    const double* box = _viewBox;
    const double scale = std::min(width / box[2], height / box[3]);
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    cairo_matrix_t outer;
    cairo_get_matrix(cr, &outer);
    // The view box's units placed in the rectangle, under the context's own transform.
    const double fit[6] = {scale,
                           0,
                           0,
                           scale,
                           x + (width - box[2] * scale) / 2 - box[0] * scale,
                           y + (height - box[3] * scale) / 2 - box[1] * scale};
    auto base = invertibleProduct(fit, outer);
    if (!base)
        return;
    cairo_save(cr);
    for (const auto& element : _elements) {
        const double* transform =
            std::visit([](const auto& drawn) -> const double* { return drawn.transform; }, element);
        // A transform that flattens its element to nothing draws nothing.
        auto matrix = invertibleProduct(transform, *base);
        if (!matrix)
            continue;
        cairo_set_matrix(cr, &*matrix);
        if (const auto* shape = std::get_if<Shape>(&element))
            renderShape(cr, *shape);
        else
            renderText(cr, std::get<Text>(element));
    }
    cairo_restore(cr);
}

} // namespace kit::detail
