#include "platform/kit/drawing/CairoSupport.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

using kit::drawing::blurReach;
using kit::drawing::blurSurface;
using kit::drawing::SurfacePtr;

// A picture with detail everywhere: every pixel differs from its neighbours in every channel.
SurfacePtr pattern(int width, int height)
{
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_surface_flush(surface.get());
    auto* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* pixel = data + y * stride + x * 4;
            const std::uint8_t alpha = std::uint8_t(128 + (x * 7 + y * 3) % 128);
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = std::uint8_t(((x * 31 + y * 17 + channel * 59) % 256) * alpha / 255);
            pixel[3] = alpha;
        }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

SurfacePtr crop(cairo_surface_t* source, int x, int y, int width, int height)
{
    SurfacePtr part(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(part.get());
    cairo_set_source_surface(cr, source, -x, -y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(part.get());
    return part;
}

bool samePixels(cairo_surface_t* a, int ax, int ay, cairo_surface_t* b, int bx, int by, int width, int height)
{
    const auto* da = cairo_image_surface_get_data(a);
    const auto* db = cairo_image_surface_get_data(b);
    const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
    for (int y = 0; y < height; ++y)
        if (std::memcmp(da + (ay + y) * sa + ax * 4, db + (by + y) * sb + bx * 4, std::size_t(width) * 4) !=
            0)
            return false;
    return true;
}

} // namespace

// A part of a picture blurred with its reach around it comes out as the same part of the whole
// picture blurred: the renderer repaints a small change under a blur that way. With less around
// it, its edge differs.
TEST(CairoSupportTest, APartBlurredWithItsReachMatchesTheWholeBlurred)
{
    constexpr int kWidth = 240, kHeight = 200;
    for (double radius : {2.0, 7.5, 20.0, 40.0}) {
        SCOPED_TRACE(radius);
        const int reach = blurReach(radius);
        ASSERT_GT(reach, 0);
        auto whole = pattern(kWidth, kHeight);
        const int x = kWidth / 2 - 10, y = kHeight / 2 - 8, width = 20, height = 16;
        // The part with its reach, but no more than the picture has.
        const int left = std::max(0, x - reach), top = std::max(0, y - reach);
        const int right = std::min(kWidth, x + width + reach), bottom = std::min(kHeight, y + height + reach);
        auto part = crop(whole.get(), left, top, right - left, bottom - top);
        auto tooSmall = crop(whole.get(), x - reach / 2, y - reach / 2, width + reach, height + reach);
        blurSurface(whole.get(), radius);
        blurSurface(part.get(), radius);
        blurSurface(tooSmall.get(), radius);
        EXPECT_TRUE(samePixels(whole.get(), x, y, part.get(), x - left, y - top, width, height));
        EXPECT_FALSE(samePixels(whole.get(), x, y, tooSmall.get(), reach / 2, reach / 2, width, height));
    }
    EXPECT_EQ(blurReach(0.5), 0); // too small to blur
}
