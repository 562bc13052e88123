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
#include <optional>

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

// The bounding box of the context's clip, in device space.
Rect deviceClipExtents(cairo_t* cr);

// Whether Cairo's image backend can sample a surface pattern whose matrix (from user space to the
// pattern's) is `userToPattern`, under the context's CTM. Pixman takes the device-to-pattern transform
// in 16.16 fixed point; past its range Cairo 1.16 fails the draw as "out of memory" and leaves the
// target surface in that error for good, so that nothing drawn on it shows again. What it refuses maps
// thousands of the pattern's pixels into one device pixel (a picture shrunk to nothing, drawn at a
// scale near 0): it would show nothing, and is left out.
bool canSample(cairo_t* cr, const cairo_matrix_t& userToPattern);

// A drawing call that put a context or its target surface into Cairo's error state, as the code that
// made it names it.
struct DrawingFailure {
    const char* what = "";
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
};
// Checks the context and its target after a call that can fail (a mask, a pattern, a group, glyphs):
// true while both are fine; else the first failure since the last `takeDrawingFailure` on this thread
// is kept, under `what`, for the renderer to tell.
bool checkDrawing(cairo_t* cr, const char* what);
// A surface made for drawing (a picture, a mask, a group's pixels): true when Cairo made it; else the
// failure is kept as `checkDrawing` keeps it, and the caller draws without it.
bool checkSurface(cairo_surface_t* surface, const char* what);
// The first failure kept on this thread, which is then forgotten; none when nothing failed.
std::optional<DrawingFailure> takeDrawingFailure();

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

} // namespace kit::drawing
