#include "platform/kit/drawing/ImageRep.h"

#include "platform/kit/drawing/CairoSupport.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/ImageDecoding.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kit {

int pixelDimension(double length)
{
    if (!(length > 0))
        return 0;
    return static_cast<int>(std::ceil(std::min(length, 32767.0) - 1e-6));
}

CGFloat ImageRep::density() const
{
    return _size.width > 0 ? pixelsWide() / _size.width : 0;
}

BitmapImageRep::BitmapImageRep(int pixelsWide, int pixelsHigh)
    : ImageRep(Size{CGFloat(std::max(pixelsWide, 0)), CGFloat(std::max(pixelsHigh, 0))})
    , _surface(
          cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(pixelsWide, 0), std::max(pixelsHigh, 0)))
{
}

BitmapImageRep::BitmapImageRep(_cairo_surface* surface, std::optional<Size> size)
    : ImageRep(size.value_or(Size{CGFloat(cairo_image_surface_get_width(surface)),
                                  CGFloat(cairo_image_surface_get_height(surface))}))
    , _surface(surface)
{
}

BitmapImageRep::~BitmapImageRep()
{
    cairo_surface_destroy(_surface);
}

std::vector<std::shared_ptr<BitmapImageRep>> BitmapImageRep::imageReps(const foundation::Data& data)
{
    std::vector<std::shared_ptr<BitmapImageRep>> reps;
    auto decoded = detail::decodeImage(data);
    if (!decoded)
        return reps;
    if (!decoded->frames.empty()) {
        for (auto& frame : decoded->frames)
            reps.push_back(frame.bitmap);
        return reps;
    }
    if (auto bitmap = std::dynamic_pointer_cast<BitmapImageRep>(decoded->representation)) {
        reps.push_back(bitmap);
        return reps;
    }
    // A vector picture becomes a bitmap at its own size.
    Size size = decoded->representation->size();
    auto bitmap = std::make_shared<BitmapImageRep>(pixelDimension(size.width), pixelDimension(size.height));
    drawing::ContextPtr cr(cairo_create(bitmap->surface()));
    decoded->representation->render(cr.get(), size, Rect::zero());
    cairo_surface_flush(bitmap->surface());
    reps.push_back(bitmap);
    return reps;
}

std::shared_ptr<BitmapImageRep> BitmapImageRep::fromData(const foundation::Data& data)
{
    auto reps = imageReps(data);
    return reps.empty() ? nullptr : reps.front();
}

int BitmapImageRep::pixelsWide() const
{
    return cairo_image_surface_get_width(_surface);
}

int BitmapImageRep::pixelsHigh() const
{
    return cairo_image_surface_get_height(_surface);
}

void BitmapImageRep::render(_cairo* cr, Size box, const Rect& source) const
{
    int pw = pixelsWide(), ph = pixelsHigh();
    if (pw == 0 || ph == 0 || box.width <= 0 || box.height <= 0)
        return;
    Size points = size();
    CGFloat sx = points.width > 0 ? pw / points.width : 1, sy = points.height > 0 ? ph / points.height : 1;
    // The source part in pixels, rows counted from the top.
    Rect pixels = source.isEmpty() ? Rect{0, 0, CGFloat(pw), CGFloat(ph)}
                                   : Rect{source.minX() * sx, (points.height - source.maxY()) * sy,
                                          source.width() * sx, source.height() * sy};
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, box.width, box.height);
    cairo_clip(cr);
    cairo_scale(cr, box.width / pixels.width(), box.height / pixels.height());
    // A part of the bitmap is cut out first, so that smoothing at its edges does not reach outside it.
    cairo_surface_t* source_ = _surface;
    drawing::SurfacePtr part;
    bool whole = pixels.minX() == 0 && pixels.minY() == 0 && pixels.width() == pw && pixels.height() == ph;
    if (!whole) {
        Rect cut = pixels.integral().intersection(Rect{0, 0, CGFloat(pw), CGFloat(ph)});
        if (cut.isEmpty()) {
            cairo_restore(cr);
            return;
        }
        part.reset(
            cairo_surface_create_for_rectangle(_surface, cut.minX(), cut.minY(), cut.width(), cut.height()));
        source_ = part.get();
        pixels = pixels.offsetBy(-cut.minX(), -cut.minY());
    }
    cairo_set_source_surface(cr, source_, -pixels.minX(), -pixels.minY());
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

Color BitmapImageRep::colorAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= pixelsWide() || y >= pixelsHigh())
        return Color::clear();
    cairo_surface_flush(_surface);
    const std::uint8_t* row =
        cairo_image_surface_get_data(_surface) + y * cairo_image_surface_get_stride(_surface);
    std::uint32_t pixel;
    std::memcpy(&pixel, row + 4 * x, 4);
    double a = (pixel >> 24) & 0xff;
    if (a == 0)
        return Color::clear();
    double r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
    return Color(r / a, g / a, b / a, a / 255);
}

const std::uint8_t* BitmapImageRep::bitmapData() const
{
    cairo_surface_flush(_surface);
    return cairo_image_surface_get_data(_surface);
}

int BitmapImageRep::bytesPerRow() const
{
    return cairo_image_surface_get_stride(_surface);
}

foundation::Data BitmapImageRep::pngRepresentation() const
{
    foundation::Data data;
    cairo_surface_flush(_surface);
    cairo_surface_write_to_png_stream(
        _surface,
        [](void* closure, const unsigned char* bytes, unsigned int length) {
            auto* out = static_cast<foundation::Data*>(closure);
            out->insert(out->end(), bytes, bytes + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &data);
    return data;
}

std::unique_ptr<GraphicsContext> BitmapImageRep::makeGraphicsContext()
{
    drawing::ContextPtr cr(cairo_create(_surface));
    Size points = size();
    CGFloat sx = points.width > 0 ? pixelsWide() / points.width : 1;
    CGFloat sy = points.height > 0 ? pixelsHigh() / points.height : 1;
    // Unflipped: y up from the bottom edge.
    cairo_translate(cr.get(), 0, pixelsHigh());
    cairo_scale(cr.get(), sx, -sy);
    return std::make_unique<GraphicsContext>(cr.get(), false, sx);
}

std::unique_ptr<GraphicsContext> BitmapImageRep::makeFlippedGraphicsContext()
{
    drawing::ContextPtr cr(cairo_create(_surface));
    Size points = size();
    CGFloat sx = points.width > 0 ? pixelsWide() / points.width : 1;
    CGFloat sy = points.height > 0 ? pixelsHigh() / points.height : 1;
    cairo_scale(cr.get(), sx, sy);
    return std::make_unique<GraphicsContext>(cr.get(), true, sx);
}

} // namespace kit
