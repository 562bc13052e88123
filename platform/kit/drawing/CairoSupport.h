#pragma once

// Cairo helpers shared by the kit's drawing sources and the renderer. Include it only from sources:
// kit headers keep Cairo out.

#include "platform/kit/AffineTransform.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/CompositingOperation.h"

#include <cairo.h>

#include <functional>
#include <memory>

namespace kit::drawing {

cairo_operator_t toOperator(CompositingOperation operation);
void setSourceColor(cairo_t* cr, const Color& color, double alpha = 1);

inline cairo_matrix_t toMatrix(const AffineTransform& t)
{
    return {t.m11, t.m12, t.m21, t.m22, t.tX, t.tY};
}
inline AffineTransform fromMatrix(const cairo_matrix_t& m)
{
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

// Blurs an A8 or ARGB32 image surface in place with three box passes, close to a Gaussian of
// standard deviation `radius / 2`; `radius` is in pixels.
void blurSurface(cairo_surface_t* surface, double radius);
// How far that blur reaches: a blurred pixel depends on the pixels up to this many pixels away from it
// along each axis, and on nothing farther (beyond the surface's edges it reads transparent black).
int blurReach(double radius);

// Paints `body` (which draws through `cr` within `deviceBounds`) as a shadow: its alpha, blurred by
// `blurRadius` pixels, moved by `offset` pixels and coloured `color`. The CTM `body` sees is `cr`'s.
void paintShadow(cairo_t* cr, const Rect& deviceBounds, double blurRadius, Point offset, const Color& color,
                 const std::function<void(cairo_t*)>& body);

// The user-space rectangle's bounding box in device space.
Rect userToDevice(cairo_t* cr, const Rect& rect);

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

} // namespace kit::drawing
