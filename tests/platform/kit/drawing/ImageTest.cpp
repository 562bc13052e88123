#include "platform/kit/drawing/Image.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLProtocol.h"
#include "platform/kit/drawing/ImageRep.h"

#include "tests/platform/kit/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>

using namespace kit;
using kit::testing::Canvas;
using kit::testing::near;

namespace {

foundation::Data readFixture(const char* name)
{
    std::ifstream in(kit::testing::fixturePath(name), std::ios::binary);
    return foundation::Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A bitmap of `width` × `height` pixels: the left half `left`, the right half `right`.
std::shared_ptr<BitmapImageRep> halves(int width, int height, Color left, Color right)
{
    auto rep = std::make_shared<BitmapImageRep>(width, height);
    auto context = rep->makeGraphicsContext();
    GraphicsContext::CurrentScope scope(*context);
    left.setFill();
    rectFill({0, 0, width / 2.0, CGFloat(height)});
    right.setFill();
    rectFill({width / 2.0, 0, width / 2.0, CGFloat(height)});
    return rep;
}

std::shared_ptr<Image> imageOf(std::shared_ptr<BitmapImageRep> rep)
{
    auto image = std::make_shared<Image>();
    image->addRepresentation(std::move(rep));
    return image;
}

} // namespace

TEST(ImageTest, NamedSVGImagesAreSharedAndSized)
{
    auto image = Image::named("textfield_checkmark");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), (Size{16, 16}));
    EXPECT_EQ(image->name(), "textfield_checkmark");
    EXPECT_EQ(Image::named("textfield_checkmark"), image);
    EXPECT_EQ(image->representations().front()->pixelsWide(), 0); // a vector picture

    // Drawn at 2× it renders at full resolution: its edge is smooth and its middle is the fill.
    Canvas canvas(16, 16, Canvas::Origin::bottomLeft, 2);
    image->draw(Rect{0, 0, 16, 16});
    EXPECT_TRUE(near(canvas.pixel(4, 16), Color::fromBytes(0x2D, 0xA7, 0x71), 0.03))
        << canvas.pixel(4, 16).description();
    EXPECT_EQ(canvas.pixel(0, 0).alphaComponent(), 0);
}

TEST(ImageTest, MissingImagesAreNullOrFatal)
{
    EXPECT_EQ(Image::named("no_such_image_anywhere"), nullptr);
    EXPECT_EQ(Image::named(""), nullptr);
    EXPECT_EQ(Image::named("../CMakeLists.txt"), nullptr);
    EXPECT_DEATH(Image::requiredNamed("no_such_image_anywhere"), "no_such_image_anywhere");
    EXPECT_DEATH(Image::frameSequence("no_such_frames", 0, 2), "no_such_frames00000");
}

TEST(ImageTest, PNGRoundTripKeepsPixels)
{
    auto rep = halves(4, 2, Color::red(), Color::blue().withAlphaComponent(0.5));
    auto png = rep->pngRepresentation();
    ASSERT_GT(png.size(), 8u);
    auto decoded = BitmapImageRep::fromData(png);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->pixelsWide(), 4);
    EXPECT_EQ(decoded->pixelsHigh(), 2);
    EXPECT_TRUE(near(decoded->colorAt(0, 0), Color::red()));
    EXPECT_TRUE(near(decoded->colorAt(3, 1), Color::blue().withAlphaComponent(0.5)));

    EXPECT_EQ(BitmapImageRep::fromData(foundation::dataFromString("not a picture")), nullptr);
    EXPECT_EQ(Image::fromData({}), nullptr);
    // A PNG header followed by rubbish is an error, not a crash.
    foundation::Data broken(png.begin(), png.begin() + 20);
    EXPECT_EQ(Image::fromData(broken), nullptr);
}

TEST(ImageTest, JPEGAndAnimatedGIF)
{
    auto jpeg = Image::fromData(readFixture("red.jpg"));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->size(), (Size{8, 6}));
    EXPECT_TRUE(near(jpeg->bitmap()->colorAt(4, 3), Color::red(), 0.05));

    auto gif = Image::fromData(readFixture("frames.gif"));
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(gif->frames().size(), 2u);
    EXPECT_DOUBLE_EQ(gif->frames()[0].duration, 0.1);
    EXPECT_DOUBLE_EQ(gif->frames()[1].duration, 0.2);
    EXPECT_TRUE(near(gif->frames()[0].image->bitmap()->colorAt(1, 1), Color::red()));
    EXPECT_TRUE(near(gif->frames()[1].image->bitmap()->colorAt(1, 1), Color::blue()));
    EXPECT_EQ(BitmapImageRep::imageReps(readFixture("frames.gif")).size(), 2u);
}

TEST(ImageTest, DrawsUprightInFlippedAndUnflippedViews)
{
    // Top half red, bottom half blue (rows from the top).
    auto rep = std::make_shared<BitmapImageRep>(2, 2);
    {
        auto context = rep->makeFlippedGraphicsContext();
        GraphicsContext::CurrentScope scope(*context);
        Color::red().setFill();
        rectFill({0, 0, 2, 1});
        Color::blue().setFill();
        rectFill({0, 1, 2, 1});
    }
    auto image = imageOf(rep);
    for (auto origin : {Canvas::Origin::bottomLeft, Canvas::Origin::topLeft}) {
        Canvas canvas(4, 4, origin);
        image->draw(Rect{0, 0, 4, 4});
        EXPECT_TRUE(near(canvas.pixel(1, 0), Color::red(), 0.1)) << canvas.pixel(1, 0).description();
        EXPECT_TRUE(near(canvas.pixel(1, 3), Color::blue(), 0.1)) << canvas.pixel(1, 3).description();
    }
}

TEST(ImageTest, FractionOperationAndSourceRect)
{
    auto image = imageOf(halves(2, 1, Color::red(), Color::blue()));
    Canvas canvas(2, 1);
    Color::white().setFill();
    rectFill({0, 0, 2, 1});
    image->draw(Rect{0, 0, 2, 1}, Rect::zero(), CompositingOperation::sourceOver, 0.5);
    EXPECT_TRUE(near(canvas.pixel(0, 0), Color(1, 0.5, 0.5, 1))) << canvas.pixel(0, 0).description();

    Canvas copy(2, 1);
    Color::white().setFill();
    rectFill({0, 0, 2, 1});
    // Only the right half of the picture, stretched over the whole rectangle, replacing what was there.
    image->draw(Rect{0, 0, 2, 1}, Rect{1, 0, 1, 1}, CompositingOperation::copy, 1);
    EXPECT_TRUE(near(copy.pixel(0, 0), Color::blue(), 0.05)) << copy.pixel(0, 0).description();
}

TEST(ImageTest, TintedMirroredAndTemplate)
{
    auto image = imageOf(halves(4, 2, Color::black(), Color::clear()));
    image->setTemplate(true);
    auto tinted = image->tinted(Color::green());
    EXPECT_FALSE(tinted->isTemplate());
    EXPECT_EQ(tinted->size(), image->size());
    auto tintedBitmap = tinted->bitmap();
    EXPECT_TRUE(near(tintedBitmap->colorAt(0, 0), Color::green()));
    EXPECT_EQ(tintedBitmap->colorAt(3, 0).alphaComponent(), 0);

    auto mirrored = image->mirrored();
    EXPECT_TRUE(mirrored->isTemplate());
    auto mirroredBitmap = mirrored->bitmap();
    EXPECT_EQ(mirroredBitmap->colorAt(0, 0).alphaComponent(), 0);
    EXPECT_TRUE(near(mirroredBitmap->colorAt(3, 1), Color::black()));
}

TEST(ImageTest, LockFocusDrawsOverTheExistingPicture)
{
    auto image = imageOf(halves(4, 4, Color::red(), Color::red()));
    image->lockFocus();
    ASSERT_NE(GraphicsContext::current(), nullptr);
    Color::blue().setFill();
    rectFill({0, 0, 2, 2}); // bottom left, y up
    image->unlockFocus();
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    ASSERT_EQ(image->representations().size(), 1u);
    auto bitmap = image->bitmap();
    EXPECT_TRUE(near(bitmap->colorAt(0, 3), Color::blue()));
    EXPECT_TRUE(near(bitmap->colorAt(3, 0), Color::red()));

    Image empty(Size{3, 2});
    empty.lockFocus();
    Color::black().setFill();
    rectFill({0, 0, 1, 1});
    empty.unlockFocus();
    EXPECT_TRUE(empty.isValid());
    EXPECT_EQ(empty.bitmap()->pixelsWide(), 3);
    EXPECT_FALSE(Image().isValid());
    EXPECT_TRUE(Image().pngRepresentation().empty());
}

TEST(ImageTest, RepresentationsAreChosenByDensity)
{
    auto one = halves(10, 10, Color::red(), Color::red());
    auto two = halves(20, 20, Color::blue(), Color::blue());
    two->setSize({10, 10});
    auto image = imageOf(one);
    image->addRepresentation(two);
    EXPECT_EQ(image->size(), (Size{10, 10}));
    EXPECT_EQ(image->bestRepresentation(1), one);
    EXPECT_EQ(image->bestRepresentation(2), two);
    EXPECT_EQ(image->bestRepresentation(3), two);
    EXPECT_EQ(image->bestRepresentation(1.5), two);

    Canvas retina(10, 10, Canvas::Origin::bottomLeft, 2);
    image->draw(Rect{0, 0, 10, 10});
    EXPECT_TRUE(near(retina.pixel(10, 10), Color::blue()));
    Canvas plain(10, 10);
    image->draw(Rect{0, 0, 10, 10});
    EXPECT_TRUE(near(plain.pixel(5, 5), Color::red()));
}

TEST(ImageTest, LoadsDownloadedPictures)
{
    foundation::TestClock clock;
    auto png = halves(2, 2, Color::red(), Color::red())->pngRepresentation();
    auto registration =
        foundation::URLProtocol::registerHandler("https", "branding.example", [&](const auto& responder) {
            const std::string path = responder->request().url().path();
            if (path == "/logo.png")
                responder->respond(200, {}, png);
            else if (path == "/text")
                responder->respond(200, {}, foundation::dataFromString("no picture"));
            else
                responder->respond(404, {}, png); // an error page, even if it held a picture
        });
    std::vector<std::shared_ptr<Image>> results;
    int calls = 0;
    for (const char* path : {"/logo.png", "/text", "/missing.png"}) {
        Image::load(*foundation::URL::fromString(std::string("https://branding.example") + path),
                    [&](std::shared_ptr<Image> image) {
                        ++calls;
                        results.push_back(std::move(image));
                    });
    }
    clock.runUntil([&] { return calls == 3; });
    ASSERT_EQ(results.size(), 3u);
    ASSERT_NE(results[0], nullptr);
    EXPECT_EQ(results[0]->size(), (Size{2, 2}));
    EXPECT_EQ(results[1], nullptr);
    EXPECT_EQ(results[2], nullptr);
}

TEST(ImageTest, OversizedOrBrokenPicturesAreRefusedWithoutACrash)
{
    const char* svgs[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000000" height="100000000"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="-5" height="10"/>)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height)",
        "<notsvg/>",
    };
    for (const char* svg : svgs)
        EXPECT_EQ(Image::fromData(foundation::dataFromString(svg)), nullptr) << svg;

    // A huge image asked for its bitmap gets one of the largest size a bitmap can have, not a crash.
    Image huge(Size{1e12, 4});
    huge.addRepresentation(std::make_shared<BitmapImageRep>(2, 2));
    huge.setSize({1e12, 4});
    EXPECT_LE(huge.bitmap()->pixelsWide(), 32767);
    EXPECT_EQ(pixelDimension(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(pixelDimension(10.2), 11);
}

TEST(ImageTest, RepeatedSVGDrawsGiveTheSamePixelsAsRenderingAfresh)
{
    auto icon = Image::named("notification_exclamation");
    ASSERT_NE(icon, nullptr);
    // On whole pixels, and (as an icon centred in a button often is) part way into a pixel, in a box
    // of whole or fractional size.
    for (const Rect& box : {Rect{2, 2, 16, 16}, Rect{2.25, 2.5, 16, 16}, Rect{2.3, 1.7, 15.5, 13.25}}) {
        SCOPED_TRACE(::testing::Message()
                     << box.minX() << ", " << box.minY() << " " << box.width() << " x " << box.height());
        Canvas cached(20, 20, Canvas::Origin::bottomLeft, 2), direct(20, 20, Canvas::Origin::bottomLeft, 2);
        {
            GraphicsContext::CurrentScope scope(cached.context());
            icon->draw(box);
            icon->draw(box); // the second draw comes from the rendered picture
        }
        {
            GraphicsContext::CurrentScope scope(direct.context());
            // Naming the whole drawing as the source renders it afresh.
            const Rect whole{0, 0, icon->size().width, icon->size().height};
            icon->draw(box, whole, CompositingOperation::sourceOver, 1);
            icon->draw(box, whole, CompositingOperation::sourceOver, 1);
        }
        // Premultiplied components, which is what is stored, agree up to the rounding of one step.
        auto premultiplied = [](Color c, double component) { return component * c.alphaComponent(); };
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                Color a = cached.pixel(x, y), b = direct.pixel(x, y);
                ASSERT_NEAR(a.alphaComponent(), b.alphaComponent(), 2.0 / 255) << x << ", " << y;
                ASSERT_NEAR(premultiplied(a, a.redComponent()), premultiplied(b, b.redComponent()),
                            2.0 / 255);
                ASSERT_NEAR(premultiplied(a, a.greenComponent()), premultiplied(b, b.greenComponent()),
                            2.0 / 255);
                ASSERT_NEAR(premultiplied(a, a.blueComponent()), premultiplied(b, b.blueComponent()),
                            2.0 / 255);
            }
        }
    }
}

namespace {

// An opaque picture whose neighbouring pixels all differ, its top byte `topByte`: RGB24 when `format`
// says so (an opaque picture, as video frames are), ARGB32 otherwise.
std::shared_ptr<BitmapImageRep> opaquePicture(cairo_format_t format, std::uint8_t topByte, int width = 12,
                                              int height = 8)
{
    cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = data + y * stride + x * 4;
            pixel[0] = std::uint8_t(x * 20 + 5), pixel[1] = std::uint8_t(y * 30 + 7);
            pixel[2] = std::uint8_t(x * 7 + y * 11), pixel[3] = topByte;
        }
    cairo_surface_mark_dirty(surface);
    return std::make_shared<BitmapImageRep>(surface);
}

} // namespace

// An opaque picture that lands pixel for pixel (upright, mirrored, flipped, in a group, clipped) is
// copied into the target: the pixels are those Cairo paints for the same picture held as ARGB32, and
// where it does not land so (scaled, between pixels, clipped beyond its edges) Cairo paints it as before.
TEST(ImageTest, OpaquePicturesPaintTheSamePixelsAsCairoDoes)
{
    struct Case {
        const char* name;
        cairo_matrix_t matrix;
        kit::Rect clip; // device pixels; empty for the whole target
        bool group;
        int scale = 1; // of the picture (12 x 8) and the target (24 x 16)
    };
    const Case cases[] = {
        {"upright", {1, 0, 0, 1, 3, 2}, {}, false},
        {"mirrored", {-1, 0, 0, 1, 17, 4}, {}, false},
        {"upside down", {1, 0, 0, -1, 5, 11}, {}, false},
        {"turned half round", {-1, 0, 0, -1, 20, 12}, {}, false},
        {"mirrored, clipped inside", {-1, 0, 0, 1, 17, 4}, {8, 5, 4, 3}, false},
        {"mirrored, clipped across its edge", {-1, 0, 0, 1, 17, 4}, {2, 2, 8, 8}, false},
        {"mirrored in a group", {-1, 0, 0, 1, 18, 3}, {7, 4, 9, 5}, true},
        {"mirrored partly off the target", {-1, 0, 0, 1, 6, 10}, {}, false},
        {"mirrored and doubled", {-2, 0, 0, 2, 24, 0}, {}, false},
        {"mirrored between pixels", {-1, 0, 0, 1, 16.5, 4}, {}, false},
        // Larger than the caches: written past them.
        {"mirrored, large", {-1, 0, 0, 1, 1000, 200}, {}, false, 80},
        {"upright, large, clipped", {1, 0, 0, 1, 150, 100}, {151, 101, 900, 500}, false, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = 12 * c.scale, height = 8 * c.scale;
        auto paint = [&](const BitmapImageRep& picture) {
            auto target = std::make_shared<BitmapImageRep>(2 * width, 2 * height);
            cairo_t* cr = cairo_create(target->surface());
            cairo_set_source_rgba(cr, 0.2, 0.4, 0.6, 0.5);
            cairo_paint(cr);
            if (!c.clip.isEmpty()) {
                cairo_rectangle(cr, c.clip.minX(), c.clip.minY(), c.clip.width(), c.clip.height());
                cairo_clip(cr);
            }
            if (c.group)
                cairo_push_group(cr);
            cairo_set_matrix(cr, &c.matrix);
            picture.render(cr, {CGFloat(width), CGFloat(height)}, Rect::zero());
            if (c.group) {
                cairo_identity_matrix(cr);
                cairo_pop_group_to_source(cr);
                cairo_paint(cr);
            }
            cairo_destroy(cr);
            return target;
        };
        // Its top byte undefined, as RGB24 allows: the copy is opaque all the same.
        auto copied = paint(*opaquePicture(CAIRO_FORMAT_RGB24, 0x10, width, height));
        auto painted = paint(*opaquePicture(CAIRO_FORMAT_ARGB32, 0xff, width, height));
        for (int y = 0; y < 2 * height; ++y) {
            const std::uint8_t* a = copied->bitmapData() + y * copied->bytesPerRow();
            const std::uint8_t* b = painted->bitmapData() + y * painted->bytesPerRow();
            for (int i = 0; i < 2 * width * 4; ++i)
                if (std::abs(int(a[i]) - int(b[i])) > 1)
                    FAIL() << "pixel " << i / 4 << ", " << y << " byte " << i % 4 << ": " << int(a[i])
                           << " against " << int(b[i]);
        }
        EXPECT_TRUE(near(opaquePicture(CAIRO_FORMAT_RGB24, 0)->colorAt(3, 2),
                         opaquePicture(CAIRO_FORMAT_ARGB32, 0xff)->colorAt(3, 2), 0));
    }
}
