// An SVG picture, as it could come from outside, parsed by the kit's renderer and drawn into a small
// bitmap. A refused document names why; a drawn one leaves the context and its bitmap out of Cairo's
// error state, in which nothing drawn after it would show.

#include "fuzz/FuzzInput.h"

#include "platform/kit/drawing/SimpleSVG.h"

#include <cairo.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    std::string refusal;
    auto drawing = kit::detail::SimpleSVGDrawing::parse(fuzz::textOf(data, size), &refusal);
    if (!drawing) {
        if (refusal.empty())
            __builtin_trap();
        return 0;
    }
    const kit::Size stated = drawing->size();
    if (!(stated.width > 0 && stated.height > 0 && stated.width <= drawing->kLargestSide &&
          stated.height <= drawing->kLargestSide))
        __builtin_trap();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    cairo_t* cr = cairo_create(surface);
    // Once fitted to the bitmap, once at a scale and offset that fall between its pixels.
    drawing->render(cr, 0, 0, 32, 32);
    cairo_translate(cr, 0.3, 0.7);
    cairo_scale(cr, 1.7, 0.45);
    drawing->render(cr, -4, 2, 24, 40);
    const bool broken = cairo_status(cr) != CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const bool brokenSurface = cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (broken || brokenSurface)
        __builtin_trap();
    return 0;
}
