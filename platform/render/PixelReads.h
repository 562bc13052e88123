#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/CairoSupport.h"

namespace render::detail {

// A copy of `area` (whole pixels, rows from the top) of what `surface` holds, as an ARGB32 image surface
// of the area's size, or null when Cairo could not make it (the failure is kept as `checkSurface` keeps
// it). The surface may be an image of this process or one that lives in the window system: there only
// the area is copied into a surface of its own size and read from that, so a read never brings the
// whole surface into this process (Cairo reads a window-system surface whole when it is drawn from
// directly, and may keep a shared-memory copy of all of it while it does).
kit::drawing::SurfacePtr readPixels(cairo_surface_t* surface, const kit::Rect& area);

} // namespace render::detail
