/*
 * Turns rendered pixels into rectangles whose alpha reaches a threshold, and keeps that result
 * current as parts of a window are repainted. The scan merges equal neighbouring rows into bands,
 * so a plain area gives few rectangles. The shape holds its region in device pixels: each update
 * cuts out the repainted areas, reads them back and adds what the scan finds there. Scaling
 * happens only when the rectangles are handed out, so an update must come first.
 */
#include "platform/render/OpaqueRegion.h"

#include "platform/kit/drawing/ImageRep.h"
#include "platform/render/WindowRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace render {

std::vector<kit::Rect> opaqueRegion(const kit::BitmapImageRep& bitmap, double scale, double leastAlpha)
{
    const int width = bitmap.pixelsWide();
    const int height = bitmap.pixelsHigh();
    const std::uint8_t* data = bitmap.bitmapData();
    const int stride = bitmap.bytesPerRow();
    std::vector<kit::Rect> rects;
    if (!data || width <= 0 || height <= 0 || scale <= 0)
        return rects;
    // Rounded up, so 0.5 becomes 128 rather than 127; the lower bound of 1 keeps fully transparent
    // pixels out even when leastAlpha is 0.
    const int least = std::clamp(int(std::ceil(leastAlpha * 255)), 1, 255);
    // Runs of enough alpha on the band being grown, with the row the band started on.
    using Runs = std::vector<std::pair<int, int>>;
    Runs band;
    int bandTop = 0;
    auto close = [&](int bottom) {
        for (const auto& [from, to] : band)
            rects.push_back({from / scale, bandTop / scale, (to - from) / scale, (bottom - bandTop) / scale});
    };
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = data + std::ptrdiff_t(y) * stride;
        Runs runs;
        for (int x = 0; x < width;) {
            // Premultiplied BGRA: alpha is the fourth byte.
            while (x < width && row[x * 4 + 3] < least)
                ++x;
            int from = x;
            while (x < width && row[x * 4 + 3] >= least)
                ++x;
            if (x > from)
                runs.emplace_back(from, x);
        }
        // Runs {1,3} on rows 0 and 1 and none on row 2 close at y = 2 as one rectangle at (1, 0),
        // 2 wide and 2 high. An empty band adds nothing when closed.
        if (runs != band) {
            close(y);
            band = std::move(runs);
            bandTop = y;
        }
    }
    // A band that reaches the last row meets no differing row, so it is closed here.
    close(height);
    return rects;
}

void OpaqueShape::RegionRelease::operator()(cairo_region_t* region) const
{
    cairo_region_destroy(region);
}

OpaqueShape::OpaqueShape() = default;
OpaqueShape::~OpaqueShape() = default;

// Until the next update, which then reads the whole window, rects() gives an empty list.
void OpaqueShape::reset()
{
    _pixels.reset();
}

void OpaqueShape::update(const WindowRenderer& renderer, const std::vector<kit::Rect>& repainted,
                         double leastAlpha)
{
    const int width = renderer.pixelsWide(), height = renderer.pixelsHigh();
    const kit::Rect whole{0, 0, double(width), double(height)};
    std::vector<kit::Rect> read = repainted;
    // The old region holds only for the same threshold, scale and size; otherwise the repainted
    // list is replaced by the whole window.
    if (!_pixels || leastAlpha != _leastAlpha || renderer.scale() != _scale || width != _pixelsWide ||
        height != _pixelsHigh) {
        _pixels.reset(cairo_region_create());
        read.assign(1, whole);
    }
    _leastAlpha = leastAlpha;
    _scale = renderer.scale();
    _pixelsWide = width;
    _pixelsHigh = height;
    for (const kit::Rect& rect : read) {
        const kit::Rect area = rect.integral().intersection(whole);
        if (area.isEmpty())
            continue;
        const cairo_rectangle_int_t box{int(area.minX()), int(area.minY()), int(area.width()),
                                        int(area.height())};
        // Taken out before reading, since the union below can only add: pixels that turned
        // translucent would otherwise stay in the region.
        cairo_region_subtract_rectangle(_pixels.get(), &box);
        const auto pixels = renderer.readPixels(area);
        if (!pixels)
            continue; // nothing could be read: the area counts as not opaque until it is painted again
        // Scale 1 keeps the runs in pixels, counted from the area's corner: a run at 3 in an area
        // at 10 lands at 13.
        for (const kit::Rect& run : opaqueRegion(*pixels, 1, leastAlpha)) {
            const cairo_rectangle_int_t part{int(area.minX() + run.minX()), int(area.minY() + run.minY()),
                                             int(run.width()), int(run.height())};
            cairo_region_union_rectangle(_pixels.get(), &part);
        }
    }
}

std::vector<kit::Rect> OpaqueShape::rects() const
{
    std::vector<kit::Rect> rects;
    if (!_pixels)
        return rects;
    const int count = cairo_region_num_rectangles(_pixels.get());
    rects.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t box;
        cairo_region_get_rectangle(_pixels.get(), i, &box);
        rects.push_back({box.x / _scale, box.y / _scale, box.width / _scale, box.height / _scale});
    }
    return rects;
}

} // namespace render
