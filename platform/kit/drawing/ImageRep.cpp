#include "platform/kit/drawing/ImageRep.h"
#include "platform/foundation/Log.h"

#include "platform/kit/drawing/CairoSupport.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/ImageDecoding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kit {

namespace {

// A copy this large is written past the caches.
constexpr std::size_t kStreamedBytes = 1 << 20;

bool isWhole(double value)
{
    return std::abs(value - std::round(value)) < 1e-6;
}

// One row of RGB24 pixels into an ARGB32 or RGB24 row, opaque (RGB24 leaves the top byte undefined),
// read forwards from `first` or, `reversed`, backwards from it. `streams`: the row is written past the
// caches (a picture larger than they are would only push out what is in them, and reading the target's
// lines in before writing them costs a third of the copy).
void copyRow(const std::uint32_t* first, std::uint32_t* out, int count, bool reversed, bool streams)
{
    if (reversed) {
        // Read in the order the pixels lie in memory and written from the row's end back: a frame fresh
        // from the camera is mostly out of this core's caches, and memory streams in faster forwards
        // (a mirrored 720p frame took half as long again read backwards). `in[j]` lands at
        // `out[count - 1 - j]`; `end` is one past the next pixel written.
        const std::uint32_t* in = first - (count - 1);
        int end = count;
        auto oneBack = [&] {
            --end;
            out[end] = in[count - 1 - end] | 0xff000000u;
        };
#ifdef __SSE2__
        const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
        if (streams)
            while (end > 0 && reinterpret_cast<std::uintptr_t>(out + end) % 16 != 0)
                oneBack();
        for (; end >= 4; end -= 4) {
            __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + (count - end)));
            four = _mm_or_si128(_mm_shuffle_epi32(four, _MM_SHUFFLE(0, 1, 2, 3)), opaque);
            if (streams)
                _mm_stream_si128(reinterpret_cast<__m128i*>(out + end - 4), four);
            else
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + end - 4), four);
        }
#endif
        while (end > 0)
            oneBack();
        return;
    }
    int i = 0;
    auto one = [&] {
        out[i] = first[i] | 0xff000000u;
        ++i;
    };
#ifdef __SSE2__
    const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
    if (streams)
        while (i < count && reinterpret_cast<std::uintptr_t>(out + i) % 16 != 0)
            one();
    for (; i + 4 <= count; i += 4) {
        __m128i four = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first + i)), opaque);
        if (streams)
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), four);
        else
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
    }
#endif
    while (i < count)
        one();
}

// Copies an opaque (RGB24) picture that lands pixel for pixel, upright or flipped along either axis,
// straight into the image surface `cr` paints on, as painting it source-over would: a flipped picture
// (a mirrored self view) costs Cairo a lookup per pixel, this a plain copy per row. `cr`'s CTM maps the
// picture's pixel (0, 0) to its user-space origin. False, having drawn nothing, where it cannot: scaled
// or turned, clipped other than by whole-pixel rectangles inside the picture, another operator or
// target.
bool copyPixelForPixel(cairo_t* cr, cairo_surface_t* picture)
{
    if (cairo_image_surface_get_format(picture) != CAIRO_FORMAT_RGB24)
        return false;
    if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER && cairo_get_operator(cr) != CAIRO_OPERATOR_SOURCE)
        return false;
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (!target || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        (cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 &&
         cairo_image_surface_get_format(target) != CAIRO_FORMAT_RGB24))
        return false;
    double deviceScaleX = 1, deviceScaleY = 1;
    cairo_surface_get_device_scale(target, &deviceScaleX, &deviceScaleY);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    auto unit = [](double value) { return std::abs(std::abs(value) - 1) < 1e-9; };
    if (deviceScaleX != 1 || deviceScaleY != 1 || !unit(m.xx) || !unit(m.yy) || std::abs(m.xy) > 1e-9 ||
        std::abs(m.yx) > 1e-9 || !isWhole(m.x0) || !isWhole(m.y0))
        return false;
    const int width = cairo_image_surface_get_width(picture),
              height = cairo_image_surface_get_height(picture);
    const bool flipsX = m.xx < 0, flipsY = m.yy < 0;
    const int originX = int(std::lround(m.x0)), originY = int(std::lround(m.y0));
    // Where the picture lands, in device pixels.
    const int left = flipsX ? originX - width : originX, top = flipsY ? originY - height : originY;
    double offsetX = 0, offsetY = 0;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    if (!isWhole(offsetX) || !isWhole(offsetY))
        return false;
    const int shiftX = int(std::lround(offsetX)), shiftY = int(std::lround(offsetY));
    const int targetWidth = cairo_image_surface_get_width(target);
    const int targetHeight = cairo_image_surface_get_height(target);

    struct Area {
        int x, y, width, height;
    };
    std::vector<Area> areas;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    bool representable = clip->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; representable && i < clip->num_rectangles; ++i) {
        const cairo_rectangle_t& r = clip->rectangles[i];
        representable = isWhole(r.x) && isWhole(r.y) && isWhole(r.width) && isWhole(r.height);
        const int x = int(std::lround(r.x)), y = int(std::lround(r.y));
        const int w = int(std::lround(r.width)), h = int(std::lround(r.height));
        // Beyond the picture's edges Cairo would stretch them; that is left to Cairo.
        representable =
            representable && x >= left && y >= top && x + w <= left + width && y + h <= top + height;
        // Only what lies on the target.
        const int x0 = std::max(x, -shiftX), y0 = std::max(y, -shiftY);
        const int x1 = std::min(x + w, targetWidth - shiftX), y1 = std::min(y + h, targetHeight - shiftY);
        if (representable && x1 > x0 && y1 > y0)
            areas.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    cairo_rectangle_list_destroy(clip);
    if (!representable)
        return false;

    cairo_surface_flush(picture);
    cairo_surface_flush(target);
    const std::uint8_t* from = cairo_image_surface_get_data(picture);
    const int fromStride = cairo_image_surface_get_stride(picture);
    std::uint8_t* to = cairo_image_surface_get_data(target);
    const int toStride = cairo_image_surface_get_stride(target);
    if (!from || !to)
        return false;
    for (const Area& area : areas) {
        const bool streams = std::size_t(area.width) * area.height * 4 >= kStreamedBytes;
        for (int y = area.y; y < area.y + area.height; ++y) {
            const int row = flipsY ? originY - 1 - y : y - originY;
            const auto* in = reinterpret_cast<const std::uint32_t*>(from + std::size_t(row) * fromStride);
            auto* out =
                reinterpret_cast<std::uint32_t*>(to + std::size_t(y + shiftY) * toStride) + (area.x + shiftX);
            copyRow(in + (flipsX ? originX - 1 - area.x : area.x - originX), out, area.width, flipsX,
                    streams);
        }
#ifdef __SSE2__
        if (streams)
            _mm_sfence();
#endif
        cairo_surface_mark_dirty_rectangle(target, area.x, area.y, area.width, area.height);
    }
    return true;
}

} // namespace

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
    if (const cairo_status_t status = cairo_surface_status(_surface); status != CAIRO_STATUS_SUCCESS) {
        drawing::checkSurface(_surface, "a bitmap (cairo_image_surface_create)");
        LOG_ERROR("Drawing: a bitmap of {} x {} pixels cannot be made ({}); it stays empty", pixelsWide,
                  pixelsHigh, cairo_status_to_string(status));
        cairo_surface_destroy(_surface);
        _surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    }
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
    if (whole && copyPixelForPixel(cr, _surface)) {
        cairo_restore(cr);
        return;
    }
    // A picture drawn at a scale near 0 (an animation that grows it from nothing) covers no pixel, and
    // Cairo could not sample it: the draw would fail and leave the target in error for good.
    cairo_matrix_t toPicture;
    cairo_matrix_init_translate(&toPicture, pixels.minX(), pixels.minY());
    if (!drawing::canSample(cr, toPicture)) {
        cairo_restore(cr);
        return;
    }
    cairo_set_source_surface(cr, source_, -pixels.minX(), -pixels.minY());
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    drawing::checkDrawing(cr, "a bitmap image (cairo_paint of its pixels)");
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
    // An RGB24 bitmap is opaque whatever its top byte holds.
    double a = cairo_image_surface_get_format(_surface) == CAIRO_FORMAT_RGB24 ? 255 : (pixel >> 24) & 0xff;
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
