/*
 * Copies a rectangle of a Cairo surface into a new ARGB32 image. An image source is drawn from
 * directly; another kind goes first through a similar surface of the rectangle's size, which is
 * then mapped and drawn into the image.
 */
#include "platform/render/PixelReads.h"

#include <cairo.h>

#include <utility>

namespace render::detail {

namespace {

// Paints `area` of `from` into `into`, the area's top left at its origin.
bool copyInto(cairo_surface_t* into, cairo_surface_t* from, const kit::Rect& area)
{
    kit::drawing::ContextPtr copier(cairo_create(into));
    // With an area starting at (10, 20) the source is shifted by (-10, -20), so its pixel there
    // lands at (0, 0).
    cairo_set_source_surface(copier.get(), from, -area.minX(), -area.minY());
    // SOURCE replaces pixels outright, alpha included; where the area reaches past `from`, the
    // copy is transparent.
    cairo_set_operator(copier.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(copier.get());
    return cairo_status(copier.get()) == CAIRO_STATUS_SUCCESS;
}

} // namespace

kit::drawing::SurfacePtr readPixels(cairo_surface_t* surface, const kit::Rect& area)
{
    const kit::Rect pixels = area.integral();
    const int width = int(pixels.width()), height = int(pixels.height());
    if (!surface || width <= 0 || height <= 0)
        return nullptr;
    kit::drawing::SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (!kit::drawing::checkSurface(image.get(), "a copy of painted pixels (cairo_image_surface_create)"))
        return nullptr;
    if (cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_surface_flush(surface);
        return copyInto(image.get(), surface, pixels) ? std::move(image) : nullptr;
    }
    // The area is copied where the surface lives (no pixels cross), and only that copy is read.
    kit::drawing::SurfacePtr near(
        cairo_surface_create_similar(surface, CAIRO_CONTENT_COLOR_ALPHA, width, height));
    if (!kit::drawing::checkSurface(near.get(), "a copy of painted pixels (cairo_surface_create_similar)") ||
        !copyInto(near.get(), surface, pixels))
        return nullptr;
    // Cairo reports a failed mapping through the returned surface's status, not by null. The
    // outcome is held in `read` so that the unmapping happens either way, before `near` is
    // destroyed.
    cairo_surface_t* mapped = cairo_surface_map_to_image(near.get(), nullptr);
    const bool read =
        cairo_surface_status(mapped) == CAIRO_STATUS_SUCCESS && copyInto(image.get(), mapped, {});
    cairo_surface_unmap_image(near.get(), mapped);
    return read ? std::move(image) : nullptr;
}

} // namespace render::detail
