#include "platform/kit/drawing/SimpleSVG.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Data.h"
#include "platform/kit/drawing/ImageDecoding.h"
#include "platform/kit/text/Font.h"
#include "tests/support/TestFonts.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <cairo.h>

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

std::string svg(int width, int height, const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\">" + body + "</svg>";
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface blankSurface(int width, int height)
{
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
}

struct Placement {
    double scale, x, y;
};

// The drawing rendered at `placement` into a transparent bitmap that holds it, as the reference
// pictures were made.
Surface render(const SimpleSVGDrawing& drawing, Placement at = {1, 0, 0})
{
    const kit::Size size = drawing.size();
    const int width = int(std::ceil(size.width * at.scale + at.x)) + 1,
              height = int(std::ceil(size.height * at.scale + at.y)) + 1;
    Surface surface = blankSurface(width, height);
    cairo_t* cr = cairo_create(surface.get());
    cairo_translate(cr, at.x, at.y);
    cairo_scale(cr, at.scale, at.scale);
    drawing.render(cr, 0, 0, size.width, size.height);
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

std::uint32_t pixel(cairo_surface_t* surface, int x, int y)
{
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// The largest difference of any channel of any pixel of the two bitmaps; 256 when their sizes differ.
int largestDifference(cairo_surface_t* a, cairo_surface_t* b)
{
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    if (width != cairo_image_surface_get_width(b) || height != cairo_image_surface_get_height(b))
        return 256;
    int largest = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int shift = 0; shift < 32; shift += 8)
                largest = std::max(largest, std::abs(int(pixel(a, x, y) >> shift & 0xff) -
                                                     int(pixel(b, x, y) >> shift & 0xff)));
    return largest;
}

// Where a drawing put paint: the box around every pixel of some opacity, and the most opaque pixel.
struct Ink {
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    std::uint32_t strongest = 0;
    bool any() const { return right >= 0; }
    double centreX() const { return (left + right + 1) / 2.0; }
};

// The box counts the pixels of at least half the strongest opacity, so that edges that fall on pixel
// boundaries give the same box whatever the paint's opacity.
Ink inkOf(cairo_surface_t* surface)
{
    Ink ink;
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixel(surface, x, y) >> 24) > (ink.strongest >> 24))
                ink.strongest = pixel(surface, x, y);
    const std::uint32_t half = (ink.strongest >> 24) / 2;
    if (half == 0)
        return ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if ((pixel(surface, x, y) >> 24) < half)
                continue;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

Ink inkOf(const std::string& document)
{
    auto drawing = SimpleSVGDrawing::parse(document);
    EXPECT_NE(drawing, nullptr) << document;
    if (!drawing)
        return {};
    return inkOf(render(*drawing).get());
}

std::filesystem::path references()
{
    return std::filesystem::path(CORVANA_SOURCE_DIR) / "tests/platform/kit/drawing/svg-references";
}

} // namespace

// Every picture the application ships is drawn: none is refused, its size is what its root element
// says (which the picture is made with before it is parsed), and it puts paint on its bitmap.
TEST(SimpleSVGTest, EveryShippedPictureIsDrawn)
{
    auto folder = foundation::Bundle::main()->resourcePath();
    ASSERT_TRUE(folder);
    bool any = false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(*folder)) {
        if (entry.path().extension() != ".svg")
            continue;
        any = true;
        const std::string document = readFile(entry.path());
        const std::string name = entry.path().lexically_relative(*folder).string();
        std::string refusal;
        auto drawing = SimpleSVGDrawing::parse(document, &refusal);
        ASSERT_NE(drawing, nullptr) << name << " is refused: " << refusal;
        auto stated = kit::detail::statedSVGSize(document);
        ASSERT_TRUE(stated) << name;
        EXPECT_EQ(*stated, drawing->size()) << name;
        EXPECT_TRUE(inkOf(render(*drawing).get()).any()) << name << " draws nothing";
    }
    EXPECT_TRUE(any) << "no SVG picture under " << folder->string();
}

// Each drawing of the reference folder at each placement gives the pixels of its reference picture
// (made by a full SVG renderer when both were in the build): both draw the same outlines through Cairo;
// a gradient's interpolation may round one level apart. A shape out of place, a wrong colour or a
// missing stroke differs by far more.
TEST(SimpleSVGTest, ShapesDrawAsTheReferencePicturesShow)
{
    constexpr int kTolerance = 2;
    constexpr Placement kPlacements[] = {
        {1, 0, 0}, {2, 0, 0}, {1, 0.5, 0.40625}, {1.5, 0.25, 0}, {0.9994, 0.03, 0}};
    bool any = false;
    for (const auto& entry : std::filesystem::directory_iterator(references())) {
        if (entry.path().extension() != ".svg")
            continue;
        any = true;
        const std::string name = entry.path().stem().string();
        auto drawing = SimpleSVGDrawing::parse(readFile(entry.path()));
        ASSERT_NE(drawing, nullptr) << name;
        for (int i = 0; i < int(std::size(kPlacements)); ++i) {
            auto picture = entry.path().parent_path() / (name + "." + std::to_string(i) + ".png");
            Surface reference(cairo_image_surface_create_from_png(picture.c_str()), cairo_surface_destroy);
            ASSERT_EQ(cairo_surface_status(reference.get()), CAIRO_STATUS_SUCCESS) << picture;
            auto ours = render(*drawing, kPlacements[i]);
            EXPECT_LE(largestDifference(ours.get(), reference.get()), kTolerance)
                << name << " at placement " << i;
        }
    }
    EXPECT_TRUE(any);
}

// Text stands on its baseline at y, starts, centres or ends at x as its anchor says, in its fill
// colour and opacity, under its own and its groups' transforms.
TEST(SimpleSVGTest, TextIsDrawnAtItsBaselineAndAnchor)
{
    const double capHeight =
        kit::Font::forFamilyList("sans-serif", 20, kit::FontWeight::regular)->capHeight();
    ASSERT_GT(capHeight, 10);
    struct Case {
        const char* what;
        std::string body;
        double left, centre, right; // where the ink must be found; NAN where it depends on the width
        double baseline;
        std::uint32_t colour; // of the most opaque pixel, premultiplied ARGB
    } cases[] = {
        {"start", R"~(<text x="20" y="40" font-size="20" fill="#FF0000">HIH</text>)~", 20, NAN, NAN, 40,
         0xffff0000},
        {"middle", R"~(<text x="100" y="40" font-size="20" text-anchor="middle" fill="#0000FF">HIH</text>)~",
         NAN, 100, NAN, 40, 0xff0000ff},
        {"end", R"~(<text x="180" y="40" font-size="20" text-anchor="end" fill="#00FF00">HIH</text>)~", NAN,
         NAN, 180, 40, 0xff00ff00},
        {"anchor and font inherited from a translated group",
         R"~(<g font-family="Inter, sans-serif" font-size="20" text-anchor="end" transform="translate(-50 10)"><text x="180" y="40" fill="#000">HIH</text></g>)~",
         NAN, NAN, 130, 50, 0xff000000},
        {"opacity and fill-opacity multiply",
         R"~(<text x="20" y="40" font-size="20" fill="#FFFFFF" fill-opacity="0.5" opacity="0.5">HIH</text>)~",
         20, NAN, NAN, 40, 0x40404040},
    };
    for (const auto& c : cases) {
        Ink ink = inkOf(svg(200, 60, c.body));
        ASSERT_TRUE(ink.any()) << c.what;
        // "H" and "I" have straight stems on the baseline and reach the cap height.
        EXPECT_NEAR(ink.bottom + 1, c.baseline, 1) << c.what;
        EXPECT_NEAR(ink.top, c.baseline - capHeight, 1.5) << c.what;
        if (!std::isnan(c.left)) {
            EXPECT_NEAR(ink.left, c.left, 3) << c.what; // the side bearing of "H"
        }
        if (!std::isnan(c.centre)) {
            EXPECT_NEAR(ink.centreX(), c.centre, 1) << c.what;
        }
        if (!std::isnan(c.right)) {
            EXPECT_NEAR(ink.right + 1, c.right, 3) << c.what;
        }
        std::uint32_t strongest = ink.strongest;
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(int(strongest >> shift & 0xff), int(c.colour >> shift & 0xff), 2)
                << c.what << std::hex << ": " << strongest;
    }
}

TEST(SimpleSVGTest, TextFollowsItsFontAndWhiteSpaceRules)
{
    auto width = [](const std::string& text) {
        Ink ink = inkOf(svg(300, 40, text));
        return ink.right - ink.left;
    };
    // Bold type is wider than regular; a bigger size is wider still.
    const std::string regular = R"~(<text x="10" y="30" font-size="20">Microphone</text>)~";
    EXPECT_GT(width(R"~(<text x="10" y="30" font-size="20" font-weight="700">Microphone</text>)~"),
              width(regular) + 3);
    EXPECT_GT(width(R"~(<text x="10" y="30" font-size="24">Microphone</text>)~"), width(regular) + 10);
    // Line breaks, tabs and runs of spaces are one space; none at either end.
    auto drawn = [](const std::string& body) {
        auto drawing = SimpleSVGDrawing::parse(svg(300, 40, body));
        EXPECT_NE(drawing, nullptr) << body;
        return drawing ? render(*drawing) : blankSurface(1, 1);
    };
    auto plain = drawn(R"~(<text x="150" y="30" text-anchor="middle">Photo Booth</text>)~");
    auto spaced = drawn("<text x=\"150\" y=\"30\" text-anchor=\"middle\">\n   Photo\t  \n Booth  </text>");
    EXPECT_EQ(largestDifference(plain.get(), spaced.get()), 0);
    // XML's character references stand for their characters.
    auto escaped = drawn(R"~(<text x="150" y="30" text-anchor="middle">Security &amp; Privacy</text>)~");
    auto literal =
        drawn(R"~(<text x="150" y="30" text-anchor="middle"><![CDATA[Security & Privacy]]></text>)~");
    EXPECT_EQ(largestDifference(escaped.get(), literal.get()), 0);
    // A text of spaces alone, or one with no paint, draws nothing.
    EXPECT_FALSE(
        inkOf(svg(50, 20, R"~(<text x="5" y="15">   </text><text x="5" y="15" fill="none">A</text>)~"))
            .any());
}

// A document with anything not drawn here is refused as a whole, naming what it was; an image made
// from it is no image, and the refusal is logged as an error.
TEST(SimpleSVGTest, RefusesWhatItDoesNotDrawNamingIt)
{
    struct Case {
        std::string document;
        const char* named;
    } cases[] = {
        {svg(10, 10, R"~(<text x="1" y="9">A<tspan fill="#f00">B</tspan></text>)~"),
         "<text>: the child element <tspan>"},
        {svg(10, 10, R"~(<text x="1 2 3" y="9">ABC</text>)~"), "x=\"1 2 3\""},
        {svg(10, 10, R"~(<text x="1" y="9" stroke="#000">A</text>)~"), "stroked text"},
        {svg(10, 10, R"~(<text x="1" y="9" font-family="Comic Serif, serif">A</text>)~"),
         "Comic Serif, serif"},
        {svg(10, 10, R"~(<text x="1" y="9" font-weight="bolder">A</text>)~"), "font-weight=\"bolder\""},
        {svg(10, 10, R"~(<text x="1" y="9" font-style="italic">A</text>)~"), "font-style"},
        {svg(10, 10, R"~(<text x="1" y="9" text-anchor="left">A</text>)~"), "text-anchor"},
        {svg(10, 10, R"~(<textPath>A</textPath>)~"), "<textPath>"},
        {svg(10, 10, R"~(<rect width="5" height="5" style="fill:red"/>)~"), "<rect>: style="},
        {svg(10, 10, R"~(<style>rect{fill:red}</style><rect width="5" height="5"/>)~"), "<style>"},
        {svg(10, 10, R"~(<rect width="5" height="5" filter="url(#f)"/>)~"), "filter="},
        {R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="10" height="10"><use xlink:href="#a"/></svg>)~",
         "<use>"},
        {R"~(<svg xmlns="http://www.w3.org/2000/svg" width="1em" height="10"/>)~", "width=\"1em\""},
        {R"~(<svg xmlns="http://www.w3.org/2000/svg" width="50%" height="10"/>)~", "width=\"50%\""},
        {R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10"/>)~", "a size of 10 × 0"},
        {R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" preserveAspectRatio="none"/>)~",
         "preserveAspectRatio"},
        {svg(10, 10, R"~(<path d="M0 0 L 5"/>)~"), "<path>: "},
        {svg(10, 10, R"~(<path d="M0 0 X 5 5"/>)~"), "the path command 'X'"},
        {svg(10, 10, R"~(<rect width="5" height="5" fill="red"/>)~"), "the paint \"red\""},
        {svg(10, 10, R"~(<rect width="5" height="5" fill="url(#missing)"/>)~"), "to no gradient"},
        {svg(10, 10, R"~(<rect width="5" height="5" opacity="0.5"/>)~"), "opacity="},
        {svg(10, 10, R"~(<rect width="5" height="5" stroke="#000" stroke-width="-1"/>)~"),
         "a negative stroke width"},
        {R"~(<!DOCTYPE svg [<!ENTITY w "10">]><svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)~",
         "document type"},
        {R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="5" height="5")~",
         "not well-formed XML"},
        {R"~(<svg width="10" height="10" xmlns="http://example.com/other"/>)~",
         "a namespace other than SVG's"},
        {R"~(<html><svg/></html>)~", "the root element <html>"},
    };
    for (const auto& c : cases) {
        std::string refusal;
        EXPECT_EQ(SimpleSVGDrawing::parse(c.document, &refusal), nullptr) << c.document;
        EXPECT_NE(refusal.find(c.named), std::string::npos) << c.document << "\nrefused as: " << refusal;
    }
    testsupport::LogCapture log;
    const std::string& document = cases[0].document;
    EXPECT_FALSE(kit::detail::decodeImage(foundation::Data(document.begin(), document.end())));
    EXPECT_TRUE(log.contains(foundation::LogLevel::error,
                             "an SVG picture is refused: <text>: the child element <tspan>"));
}

// What a document from outside could do to cost more than a picture: each is refused, or drawn within
// its bounds without leaving the caller's context in Cairo's error state (which would stop everything
// drawn on it after).
TEST(SimpleSVGTest, HostileDocumentsHaveADefinedOutcome)
{
    auto repeated = [](const std::string& piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += piece;
        return out;
    };
    struct Case {
        const char* what;
        std::string document;
        const char* refusal; // null when the document is drawn
    } cases[] = {
        {"groups nested past the limit",
         svg(10, 10, repeated("<g>", 10000) + "<rect width=\"5\" height=\"5\"/>" + repeated("</g>", 10000)),
         "nested more than 64 deep"},
        {"too many elements", svg(10, 10, repeated("<rect width=\"5\" height=\"5\"/>", 10001)),
         "more than 10000 elements"},
        {"too many segments", svg(10, 10, "<path d=\"M0 0" + repeated("h1", 200001) + "\"/>"),
         "200000 segments"},
        {"numbers after a close, which cannot repeat", svg(10, 10, R"~(<path d="M1 9 L5 5 Z 5 5"/>)~"),
         "a number after a close-path command"},
        {"too many gradient stops",
         svg(10, 10,
             "<linearGradient id=\"g\">" + repeated("<stop offset=\"1\" stop-color=\"#000\"/>", 257) +
                 "</linearGradient>"),
         "more than 256 stops"},
        {"a huge size", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="10"/>)~",
         "a size of"},
        {"a huge view box",
         R"~(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 1e300 1e300"/>)~",
         "out of range"},
        {"a number past any range", svg(10, 10, R"~(<rect width="1e999" height="5"/>)~"), "out of range"},
        {"NaN", svg(10, 10, R"~(<rect width="NaN" height="5"/>)~"), "is no number"},
        {"infinity", svg(10, 10, R"~(<circle r="inf"/>)~"), "is no number"},
        {"an enormous font size", svg(10, 10, R"~(<text y="5" font-size="100000">A</text>)~"),
         "a font size outside"},
        {"a negative font size", svg(10, 10, R"~(<text y="5" font-size="-3">A</text>)~"),
         "a font size outside"},
        {"an enormous text", svg(10, 10, "<text y=\"5\">" + std::string(1001, 'A') + "</text>"),
         "longer than 1000 bytes"},
        {"too much text in all",
         svg(10, 10, repeated("<text y=\"5\">" + std::string(1000, 'A') + "</text>", 21)),
         "more than 20000 bytes in all"},
        {"text that is not UTF-8", svg(10, 10, "<text y=\"5\">\xC3\x28</text>"), "not UTF-8"},
        {"a negative gradient radius",
         svg(10, 10,
             R"~(<radialGradient id="g" r="-1"><stop offset="0" stop-color="#000"/></radialGradient><rect width="5" height="5" fill="url(#g)"/>)~"),
         "a negative gradient radius"},
        // Drawn: nothing, or within the bitmap, and the context stays usable.
        {"a transform that flattens everything",
         svg(10, 10, R"~(<g transform="scale(0)"><rect width="5" height="5"/><text y="5">A</text></g>)~"),
         nullptr},
        {"transforms that overflow together",
         svg(10, 10,
             repeated("<g transform=\"scale(1e9)\">", 40) +
                 "<rect width=\"5\" height=\"5\"/><text y=\"5\">A</text>" + repeated("</g>", 40)),
         nullptr},
        {"type under a transform all but flattened by rounding",
         R"~(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="4"><g transform="translate(2)rotate(30)"><g transform="scale(.5)matrix(0 0 0 2 2-1)"><g transform="translate(2)rotate(30)"><text font-size="10" text-anchor="middle">.</text></g></g></g></svg>)~",
         nullptr},
        {"type drawn as outlines",
         svg(10, 10, R"~(<g transform="scale(10)"><text y="5" font-size="100">A</text></g>)~"), nullptr},
        {"type far bigger than the bitmap",
         svg(10, 10, R"~(<g transform="scale(900)"><text y="5" font-size="900">A</text></g>)~"), nullptr},
        {"a gradient shrunk to nothing",
         svg(10, 10,
             R"~(<defs><linearGradient id="g" gradientTransform="scale(1e-9)"><stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/></linearGradient></defs><rect width="5" height="5" fill="url(#g)"/>)~"),
         nullptr},
        {"a dash of nothing between huge ones",
         svg(10, 10, R"~(<path d="M0 0H10" stroke="#000" stroke-dasharray="0 1e9"/>)~"), nullptr},
    };
    for (const auto& c : cases) {
        std::string refusal;
        auto drawing = SimpleSVGDrawing::parse(c.document, &refusal);
        if (c.refusal) {
            EXPECT_EQ(drawing, nullptr) << c.what;
            EXPECT_NE(refusal.find(c.refusal), std::string::npos) << c.what << ": refused as " << refusal;
            continue;
        }
        ASSERT_NE(drawing, nullptr) << c.what << ": " << refusal;
        Surface surface = blankSurface(10, 10);
        cairo_t* cr = cairo_create(surface.get());
        // Fitted to the bitmap, then at a scale and offset between its pixels.
        cairo_save(cr);
        drawing->render(cr, 0, 0, 32, 32);
        cairo_translate(cr, 0.3, 0.7);
        cairo_scale(cr, 1.7, 0.45);
        drawing->render(cr, -4, 2, 24, 40);
        cairo_restore(cr);
        EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << c.what;
        // What is drawn after it still shows.
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 9, 9, 1, 1);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface.get());
        EXPECT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS) << c.what;
        EXPECT_EQ(pixel(surface.get(), 9, 9), 0xffff0000u) << c.what;
    }
}

// A document without width and height takes its size from its view box, one unit a pixel.
TEST(SimpleSVGTest, SizeComesFromTheViewBoxWhenNoneIsStated)
{
    auto drawing = SimpleSVGDrawing::parse(
        R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 12"><rect width="30" height="12"/></svg>)~");
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->size(), (kit::Size{30, 12}));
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

// An application picture whose drawing is refused when rendered is made (its size is stated), draws
// nothing, as a missing image draws nothing, and logs why once.
TEST(SimpleSVGTest, ADrawingRefusedWhenRenderedDrawsNothing)
{
    std::string refused = svg(10, 10, R"~(<rect width="5" height="5" filter="url(#blur)"/>)~");
    foundation::Data data(refused.begin(), refused.end());
    testsupport::LogCapture log;
    EXPECT_FALSE(kit::detail::decodeImage(data)); // parsed at once: no image
    auto deferred = kit::detail::decodeImage(data, kit::detail::SVGParsing::whenRendered);
    ASSERT_TRUE(deferred);
    EXPECT_EQ(deferred->representation->size(), (kit::Size{10, 10}));
    Surface surface = blankSurface(10, 10);
    cairo_t* cr = cairo_create(surface.get());
    deferred->representation->render(cr, {10, 10}, kit::Rect::zero());
    deferred->representation->render(cr, {10, 10}, kit::Rect::zero());
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    EXPECT_FALSE(inkOf(surface.get()).any());
    EXPECT_EQ(
        log.messages(foundation::LogLevel::error),
        std::vector<std::string>(
            2, "an SVG picture is refused: <rect>: filter=\"url(#blur)\" (an attribute not drawn here)"));
}

// SVG is read by the kit's renderer alone: data that is SVG but does not open as one (a long comment
// first) is no picture, rather than a guess of gdk-pixbuf's, whose SVG loader is a library of its own.
TEST(SimpleSVGTest, NoOtherSVGRendererIsEverLoaded)
{
    std::string hidden = "<?xml version=\"1.0\"?><!--" + std::string(8192, ' ') + "-->" +
                         svg(10, 10, R"~(<rect width="5" height="5"/>)~");
    EXPECT_FALSE(kit::detail::decodeImage(foundation::Data(hidden.begin(), hidden.end())));
    const std::string plain = svg(10, 10, R"~(<text x="1" y="9">A</text>)~");
    EXPECT_TRUE(kit::detail::decodeImage(foundation::Data(plain.begin(), plain.end())));
    std::string maps = readFile("/proc/self/maps");
    ASSERT_FALSE(maps.empty());
    EXPECT_EQ(maps.find("librsvg"), std::string::npos);
    EXPECT_EQ(maps.find("pixbufloader-svg"), std::string::npos);
}
