#include "platform/kit/drawing/SimpleSVG.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Data.h"
#include "platform/kit/drawing/ImageDecoding.h"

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

using kit::detail::SimpleSVGDrawing;

namespace {

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Placement {
    double scale, x, y;
};

// The drawing rendered at `placement` into a transparent bitmap that holds it, by this renderer or
// by the SVG library.
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
Surface render(const std::string& document, Placement at, bool withLibrary, kit::Size size)
{
    const int width = int(std::ceil(size.width * at.scale + at.x)) + 1,
              height = int(std::ceil(size.height * at.scale + at.y)) + 1;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    cairo_translate(cr, at.x, at.y);
    cairo_scale(cr, at.scale, at.scale);
    if (withLibrary) {
        RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()),
                                                       document.size(), nullptr);
        EXPECT_NE(handle, nullptr);
        RsvgRectangle viewport{0, 0, size.width, size.height};
        if (handle)
            rsvg_handle_render_document(handle, cr, &viewport, nullptr);
        if (handle)
            g_object_unref(handle);
    } else {
        auto drawing = SimpleSVGDrawing::parse(document);
        EXPECT_NE(drawing, nullptr);
        if (drawing)
            drawing->render(cr, 0, 0, size.width, size.height);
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

// Both draw through Cairo the same outlines, so the pixels are the same; a gradient's interpolation may
// round one level apart. A shape out of place, a wrong colour or a missing stroke differs by far more.
constexpr int kTolerance = 2;
constexpr Placement kPlacements[] = {
    {1, 0, 0}, {2, 0, 0}, {1, 0.5, 0.40625}, {1.5, 0.25, 0}, {0.9994, 0.03, 0}};

void expectSameAsLibrary(const std::string& document, const std::string& what)
{
    auto drawing = SimpleSVGDrawing::parse(document);
    ASSERT_NE(drawing, nullptr) << what;
    for (const auto& at : kPlacements) {
        auto ours = render(document, at, false, drawing->size());
        auto library = render(document, at, true, drawing->size());
        EXPECT_LE(largestDifference(ours.get(), library.get()), kTolerance)
            << what << " at scale " << at.scale << ", offset " << at.x << ", " << at.y;
    }
}

} // namespace

// Every picture the application ships is drawn by the simple renderer as the SVG library draws it,
// save those with text, which the library draws.
TEST(SimpleSVGTest, EveryShippedPictureWithoutTextDrawsAsTheLibraryDrawsIt)
{
    auto folder = foundation::Bundle::main()->resourcePath();
    ASSERT_TRUE(folder);
    int simple = 0;
    for (const auto& entry : std::filesystem::directory_iterator(*folder / "images")) {
        if (entry.path().extension() != ".svg")
            continue;
        std::string document = readFile(entry.path());
        const std::string name = entry.path().filename().string();
        if (document.find("<text") != std::string::npos) {
            EXPECT_EQ(SimpleSVGDrawing::parse(document), nullptr) << name;
            continue;
        }
        expectSameAsLibrary(document, name);
        // The size read before parsing is the library's.
        RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()),
                                                       document.size(), nullptr);
        ASSERT_NE(handle, nullptr) << name;
        double width = 0, height = 0;
        EXPECT_TRUE(rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) << name;
        g_object_unref(handle);
        auto stated = kit::detail::statedSVGSize(document);
        ASSERT_TRUE(stated) << name;
        EXPECT_EQ(*stated, (kit::Size{width, height})) << name;
        ++simple;
    }
    EXPECT_GT(simple, 0);
}

// The path grammar's corners, each drawn against the library.
TEST(SimpleSVGTest, PathDataAndShapesDrawAsTheLibraryDrawsThem)
{
    const char* bodies[] = {
        // numbers run together, implicit line-tos after a move, relative commands
        R"~(<path d="M2,2L10.5.5-1 8zm3 3 4 0 0 4" fill="#c03" stroke="#000" stroke-width=".8"/>)~",
        // arcs with packed flags, large and small, both sweeps, radii too small to reach
        R"~(<path d="M4 10a6 6 0 1120 0A3 3 0 0 0 4 10M2 18a1 1 0 0 1 20 0" fill="none" stroke="#2D8CFF" stroke-width="1.5" stroke-linecap="round"/>)~",
        // smooth cubics and quadratics reflecting their control points, H and V
        R"~(<path d="M2 12C2 4 10 4 10 12S18 20 18 12Q22 4 23 12T23 20H4V14" fill="none" stroke="#333" stroke-width="1" stroke-linejoin="round"/>)~",
        // rounded rectangles (rx alone, clamped), circles, ellipses, dashes, opacities, even-odd
        R"~(<rect x="1" y="1" width="22" height="12" rx="9" fill="#30CA77" fill-opacity="0.5" stroke="#000" stroke-opacity=".6"/><circle cx="12" cy="16" r="6" fill="none" stroke="#f80" stroke-dasharray="3 2.5"/><ellipse cx="12" cy="20" rx="10" ry="3" fill="#00f"/><path d="M0 0H24V24H0ZM6 6H18V18H6Z" fill-rule="evenodd" fill="#000" fill-opacity="0.25"/>)~",
        // groups passing on paint and transforms
        R"~(<g fill="#fff" stroke="#123456" stroke-width="2" transform="translate(12 12) rotate(30)"><rect x="-6" y="-3" width="12" height="6"/><g transform="scale(0.5) matrix(1 0 0.3 1 2 -1)"><circle r="5" fill="#e21"/></g></g>)~",
        // gradients in the box's units and in user space
        R"~(<defs><linearGradient id="a" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#00A7F4"/><stop offset="100%" stop-color="#0070C9"/></linearGradient><radialGradient id="b" cx="12" cy="12" r="8" gradientUnits="userSpaceOnUse"><stop offset="0.2" stop-color="#1B2A3A" stop-opacity="0.35"/><stop offset="1" stop-color="#1B2A3A" stop-opacity="0"/></radialGradient></defs><rect x="2" y="2" width="20" height="20" rx="5" fill="url(#a)"/><ellipse cx="12" cy="12" rx="11" ry="6" fill="url(#b)"/>)~",
    };
    for (const char* body : bodies)
        expectSameAsLibrary(
            std::string(R"~(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24">)~") + body +
                "</svg>",
            body);
    // A view box of another size and aspect is fitted and centred.
    expectSameAsLibrary(
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20" viewBox="-5 0 10 10">)~"
        R"~(<circle cx="0" cy="5" r="5" fill="#123"/></svg>)~",
        "a view box");
}

// What the simple renderer does not draw exactly is left to the library.
TEST(SimpleSVGTest, RefusesWhatItDoesNotDrawAsTheLibraryDoes)
{
    const char* documents[] = {
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><text x="1" y="9">A</text></svg>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="5" style="fill:red"/></svg>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><style>rect{fill:red}</style><rect width="5" height="5"/></svg>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="5" filter="url(#f)"/></svg>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10"><use xlink:href="#a"/></svg>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="1em" height="10"/>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="50%" height="10"/>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" preserveAspectRatio="none"/>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><path d="M0 0 L 5"/></svg>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><path d="M0 0 X 5 5"/></svg>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="5" fill="red"/></svg>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="5" fill="url(#missing)"/></svg>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="5" opacity="0.5"/></svg>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="5" stroke="#000" stroke-width="-1"/></svg>)~",
        R"~(<!DOCTYPE svg [<!ENTITY w "10">]><svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)~",
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="5")~",
        R"~(<svg width="10" height="10" xmlns="http://example.com/other"/>)~",
    };
    for (const char* document : documents)
        EXPECT_EQ(SimpleSVGDrawing::parse(document), nullptr) << document;
    // Groups nested deeper than any picture here, which the parser would otherwise walk recursively.
    std::string deep = R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)~";
    for (int i = 0; i < 10000; ++i)
        deep += "<g>";
    deep += R"~(<rect width="5" height="5"/>)~";
    for (int i = 0; i < 10000; ++i)
        deep += "</g>";
    EXPECT_EQ(SimpleSVGDrawing::parse(deep + "</svg>"), nullptr);
}

TEST(SimpleSVGTest, StatedSizeIsReadOnlyWhereItIsPlain)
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
TEST(SimpleSVGTest, ADrawingThatDoesNotParseWhenRenderedDrawsNothing)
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
