#include "platform/kit/drawing/Gradient.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/CairoSupport.h"
#include "platform/kit/drawing/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

void addStops(cairo_pattern_t* pattern, const std::vector<Color>& colors,
              const std::vector<CGFloat>& locations, CGFloat alpha)
{
    for (std::size_t i = 0; i < colors.size(); ++i) {
        Color c = colors[i].clamped();
        cairo_pattern_add_color_stop_rgba(pattern, locations[i], c.redComponent(), c.greenComponent(),
                                          c.blueComponent(), c.alphaComponent() * alpha);
    }
}

} // namespace

Gradient::Gradient(Color starting, Color ending)
    : _colors{starting, ending}
    , _locations{0, 1}
{
}

Gradient::Gradient(std::vector<Color> colors, std::vector<CGFloat> locations)
    : _colors(std::move(colors))
    , _locations(std::move(locations))
{
    foundation::precondition(!_colors.empty(), "a gradient needs at least one colour");
    foundation::precondition(_locations.empty() || _locations.size() == _colors.size(),
                             "a gradient needs one location per colour");
    if (_locations.empty()) {
        for (std::size_t i = 0; i < _colors.size(); ++i)
            _locations.push_back(_colors.size() == 1 ? 0 : CGFloat(i) / CGFloat(_colors.size() - 1));
    }
}

Color Gradient::interpolatedColor(CGFloat location) const
{
    if (location <= _locations.front())
        return _colors.front();
    for (std::size_t i = 1; i < _colors.size(); ++i) {
        if (location <= _locations[i]) {
            CGFloat span = _locations[i] - _locations[i - 1];
            CGFloat t = span > 0 ? (location - _locations[i - 1]) / span : 1;
            return _colors[i - 1].blended(t, _colors[i]);
        }
    }
    return _colors.back();
}

void Gradient::paintLinear(Point start, Point end) const
{
    auto* context = GraphicsContext::current();
    if (!context)
        return;
    cairo_t* cr = context->cairo();
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    addStops(pattern, _colors, _locations, context->alpha());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    context->applyOperation();
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
}

void Gradient::draw(const Rect& rect, CGFloat angle) const
{
    auto* context = GraphicsContext::current();
    Rect s = rect.standardized();
    if (!context || s.isEmpty())
        return;
    CGFloat radians = angle * std::numbers::pi / 180;
    CGFloat dx = std::cos(radians), dy = std::sin(radians);
    // Half the rectangle's extent along the direction, so the end colours sit at its corners.
    CGFloat half = (std::abs(dx) * s.width() + std::abs(dy) * s.height()) / 2;
    Point mid = s.mid();
    context->saveGraphicsState();
    context->clipToRect(s);
    paintLinear({mid.x - dx * half, mid.y - dy * half}, {mid.x + dx * half, mid.y + dy * half});
    context->restoreGraphicsState();
}

void Gradient::draw(const BezierPath& path, CGFloat angle) const
{
    auto* context = GraphicsContext::current();
    if (!context || path.isEmpty())
        return;
    context->saveGraphicsState();
    context->clipToPath(path);
    draw(path.bounds(), angle);
    context->restoreGraphicsState();
}

void Gradient::drawLinear(Point start, Point end) const
{
    paintLinear(start, end);
}

void Gradient::drawRadial(Point startCenter, CGFloat startRadius, Point endCenter, CGFloat endRadius) const
{
    auto* context = GraphicsContext::current();
    if (!context)
        return;
    cairo_t* cr = context->cairo();
    cairo_pattern_t* pattern = cairo_pattern_create_radial(startCenter.x, startCenter.y, startRadius,
                                                           endCenter.x, endCenter.y, endRadius);
    addStops(pattern, _colors, _locations, context->alpha());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    context->applyOperation();
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
}

void Gradient::drawRadial(const Rect& rect) const
{
    auto* context = GraphicsContext::current();
    Rect s = rect.standardized();
    if (!context || s.isEmpty())
        return;
    context->saveGraphicsState();
    context->clipToRect(s);
    drawRadial(s.mid(), 0, s.mid(), std::hypot(s.width(), s.height()) / 2);
    context->restoreGraphicsState();
}

} // namespace kit
