#pragma once

#include "platform/foundation/Data.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <optional>
#include <vector>

struct _cairo;
struct _cairo_surface;

namespace kit {

class GraphicsContext;

// The whole number of pixels that holds `length` pixels, limited to what a bitmap can have (0 to
// 32767, Cairo's limit); NaN gives 0. Every size from outside data goes through this.
int pixelDimension(double length);

// One picture of an image: a bitmap at some density, or a vector drawing. Its size is in points and
// independent of its pixels, so a 2× bitmap of a 16-point icon is 32 pixels wide and 16 points.
class ImageRep {
public:
    virtual ~ImageRep() = default;

    Size size() const { return _size; }
    void setSize(Size size) { _size = size; }
    // Zero for a vector picture, which has no pixels of its own.
    virtual int pixelsWide() const = 0;
    virtual int pixelsHigh() const = 0;
    // Pixels per point across; vector pictures answer 0.
    CGFloat density() const;

    // Paints the part `source` (in the picture's points, y up from its bottom; empty for all of it)
    // upright into the box (0, 0, width, height) of `cr`'s y-down user space, source-over.
    virtual void render(_cairo* cr, Size box, const Rect& source) const = 0;

protected:
    explicit ImageRep(Size size)
        : _size(size)
    {
    }

private:
    Size _size;
};

// A bitmap of 8-bit RGBA pixels (held premultiplied, as Cairo paints them).
class BitmapImageRep final : public ImageRep {
public:
    // A transparent bitmap; its size in points starts at its pixel size.
    BitmapImageRep(int pixelsWide, int pixelsHigh);
    // Takes over a Cairo image surface: ARGB32, or RGB24 for a picture known to be opaque (drawn as a
    // copy where it lands pixel for pixel).
    explicit BitmapImageRep(_cairo_surface* surface, std::optional<Size> size = std::nullopt);
    ~BitmapImageRep() override;
    BitmapImageRep(const BitmapImageRep&) = delete;
    BitmapImageRep& operator=(const BitmapImageRep&) = delete;

    // Every picture in `data` (PNG, JPEG, GIF frames, SVG rasterised at its own size, and whatever
    // else the image loaders read); empty when none can be read.
    static std::vector<std::shared_ptr<BitmapImageRep>> imageReps(const foundation::Data& data);
    // The first picture in `data`, or null.
    static std::shared_ptr<BitmapImageRep> fromData(const foundation::Data& data);

    int pixelsWide() const override;
    int pixelsHigh() const override;
    void render(_cairo* cr, Size box, const Rect& source) const override;

    // The pixel at column `x`, row `y` counted from the top, not premultiplied; clear outside.
    Color colorAt(int x, int y) const;
    // The bytes of one row, top row first, premultiplied BGRA in memory order.
    const std::uint8_t* bitmapData() const;
    int bytesPerRow() const;

    // The bitmap as a PNG file (the app's caches store PNG in place of the platform's TIFF).
    foundation::Data pngRepresentation() const;

    // A context drawing into the bitmap in its points: unflipped (origin at the bottom left, y up), or
    // flipped (origin at the top left, y down).
    std::unique_ptr<GraphicsContext> makeGraphicsContext();
    std::unique_ptr<GraphicsContext> makeFlippedGraphicsContext();

    _cairo_surface* surface() const { return _surface; }

private:
    _cairo_surface* _surface;
};

} // namespace kit
