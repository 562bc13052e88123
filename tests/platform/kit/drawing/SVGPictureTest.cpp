#include "platform/foundation/Bundle.h"
#include "platform/foundation/Data.h"
#include "platform/kit/drawing/ImageDecoding.h"
#include "platform/kit/drawing/ImageRep.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Placement {
    double scale, x, y;
};

// The drawing rendered at `placement` into a transparent bitmap that holds it: through the kit's image
// (as the application draws its pictures), or straight by the SVG library.
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
Surface render(const std::string& document, Placement at, const kit::ImageRep* picture, kit::Size size)
{
    const int width = int(std::ceil(size.width * at.scale + at.x)) + 1,
              height = int(std::ceil(size.height * at.scale + at.y)) + 1;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    cairo_translate(cr, at.x, at.y);
    cairo_scale(cr, at.scale, at.scale);
    if (picture) {
        picture->render(cr, size, kit::Rect::zero());
    } else {
        RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()),
                                                       document.size(), nullptr);
        EXPECT_NE(handle, nullptr);
        RsvgRectangle viewport{0, 0, size.width, size.height};
        if (handle)
            rsvg_handle_render_document(handle, cr, &viewport, nullptr);
        if (handle)
            g_object_unref(handle);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

// The largest difference of any channel of any pixel of the two bitmaps.
int largestDifference(cairo_surface_t* a, cairo_surface_t* b)
{
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    const int stride = cairo_image_surface_get_stride(a);
    const unsigned char* p = cairo_image_surface_get_data(a);
    const unsigned char* q = cairo_image_surface_get_data(b);
    int largest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 4; ++x)
            largest = std::max(largest, std::abs(int(p[y * stride + x]) - int(q[y * stride + x])));
    return largest;
}

bool anyPixel(cairo_surface_t* surface)
{
    const int height = cairo_image_surface_get_height(surface),
              stride = cairo_image_surface_get_stride(surface);
    const unsigned char* p = cairo_image_surface_get_data(surface);
    for (int i = 0; i < height * stride; ++i)
        if (p[i] != 0)
            return true;
    return false;
}

// A picture the kit keeps at its size is composited whole, which may round a level apart from the
// drawing rendered in place. A shape out of place, a wrong colour or a missing part differs by far more.
constexpr int kTolerance = 2;
constexpr Placement kPlacements[] = {
    {1, 0, 0}, {2, 0, 0}, {1, 0.5, 0.40625}, {1.5, 0.25, 0}, {0.9994, 0.03, 0}};

} // namespace

// Every picture the application ships, read as the application reads it (its parsing left to its first
// rendering), has the size the SVG library gives it and draws at every placement what the library draws.
TEST(SVGPictureTest, EveryShippedPictureDrawsAsTheLibraryDrawsIt)
{
    auto folder = foundation::Bundle::main()->resourcePath();
    ASSERT_TRUE(folder);
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(*folder / "images")) {
        if (entry.path().extension() != ".svg")
            continue;
        const std::string document = readFile(entry.path());
        const std::string name = entry.path().filename().string();
        RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()),
                                                       document.size(), nullptr);
        ASSERT_NE(handle, nullptr) << name;
        double width = 0, height = 0;
        const bool sized = rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
        g_object_unref(handle);
        foundation::Data data(document.begin(), document.end());
        auto decoded = kit::detail::decodeImage(data, kit::detail::SVGParsing::whenRendered);
        ASSERT_TRUE(decoded) << name;
        if (sized)
            EXPECT_EQ(decoded->representation->size(), (kit::Size{width, height})) << name;
        for (const auto& at : kPlacements) {
            auto ours = render(document, at, decoded->representation.get(), decoded->representation->size());
            auto library = render(document, at, nullptr, decoded->representation->size());
            EXPECT_TRUE(anyPixel(ours.get())) << name;
            EXPECT_LE(largestDifference(ours.get(), library.get()), kTolerance)
                << name << " at scale " << at.scale << ", offset " << at.x << ", " << at.y;
        }
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
}

TEST(SVGPictureTest, StatedSizeIsReadOnlyWhereItIsPlain)
{
    struct Case {
        const char* document;
        std::optional<kit::Size> size;
    } cases[] = {
        {R"~(<svg width="24" height="16"/>)~", kit::Size{24, 16}},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- icon -->\n<svg\n width='2.5px' height=\"16\">",
         kit::Size{2.5, 16}},
        {R"~(<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "x.dtd"><svg height="3" width="4">)~",
         kit::Size{4, 3}},
        {R"~(<svg width="1em" height="16"/>)~", std::nullopt},
        {R"~(<svg width="50%" height="16"/>)~", std::nullopt},
        {R"~(<svg viewBox="0 0 10 10"/>)~", std::nullopt},
        {R"~(<svg width="24"/>)~", std::nullopt},
        {R"~(<svg width="0" height="16"/>)~", std::nullopt},
        {R"~(<svg width="20000" height="16"/>)~", std::nullopt},
        {R"~(<!DOCTYPE svg [<!ENTITY w "24">]><svg width="24" height="16"/>)~", std::nullopt},
        {R"~(<svg:svg xmlns:svg="http://www.w3.org/2000/svg" width="24" height="16"/>)~", std::nullopt},
        {R"~(<svgx width="24" height="16"/>)~", std::nullopt},
        {R"~(<svg width="24" height="16)~", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::detail::statedSVGSize(c.document), c.size) << c.document;
}

// An application picture whose drawing does not parse is made (its size is stated) and draws nothing.
TEST(SVGPictureTest, ADrawingThatDoesNotParseWhenRenderedDrawsNothing)
{
    std::string broken =
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height)~";
    foundation::Data data(broken.begin(), broken.end());
    EXPECT_FALSE(kit::detail::decodeImage(data)); // parsed at once: no image
    auto deferred = kit::detail::decodeImage(data, kit::detail::SVGParsing::whenRendered);
    ASSERT_TRUE(deferred);
    EXPECT_EQ(deferred->representation->size(), (kit::Size{10, 10}));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10), cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    deferred->representation->render(cr, {10, 10}, kit::Rect::zero());
    deferred->representation->render(cr, {10, 10}, kit::Rect::zero());
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    Surface blank(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10), cairo_surface_destroy);
    EXPECT_EQ(largestDifference(surface.get(), blank.get()), 0);
}
