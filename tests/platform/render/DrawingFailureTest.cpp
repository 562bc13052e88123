// A drawing call that fails puts Cairo's context, and often its target surface, into an error state that
// never clears: every later call on them does nothing. The renderer tells such a failure once, drops
// what failed and paints the next frame whole, so that a window never keeps showing failed frames. And
// a particle on its way to nothing, which once made a mask fail that way, is drawn as nothing.

#include "platform/foundation/LogSinks.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/drawing/CairoSupport.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/EmitterLayer.h"
#include "platform/kit/layers/Layer.h"
#include "platform/render/WindowRenderer.h"

#include "tests/platform/render/RenderTestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>

using namespace kit;
using render::WindowRenderer;
using render::testing::FillView;
using render::testing::near;

namespace {

std::shared_ptr<Image> solid(Color color, Size size = {10, 10})
{
    auto image = std::make_shared<Image>(size);
    image->lockFocus();
    color.setFill();
    rectFill({Point::zero(), size});
    image->unlockFocus();
    return image;
}

// Draws through Cairo a mask that Cairo's image backend cannot sample (a picture at a scale of 10⁻⁶):
// the call fails as "out of memory" and leaves the target surface in error. Then, as asked, fills its
// bounds.
class FailingView final : public View {
public:
    using View::View;
    void draw(const Rect&) override
    {
        ++draws;
        cairo_t* cr = GraphicsContext::current()->cairo();
        if (fails) {
            cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 12, 12);
            {
                cairo_t* painter = cairo_create(picture);
                cairo_paint(painter);
                cairo_destroy(painter);
            }
            cairo_save(cr);
            cairo_translate(cr, 5, 5);
            cairo_scale(cr, 1e-6, 1e-6);
            cairo_set_source_rgb(cr, 1, 0, 0);
            cairo_mask_surface(cr, picture, 0, 0);
            cairo_restore(cr);
            cairo_surface_destroy(picture);
        }
        Color::green().setFill();
        rectFill(bounds());
    }
    bool fails = true;
    int draws = 0;
};

struct Scene {
    std::shared_ptr<Window> window = Window::make(Rect(0, 0, 100, 80));
    std::shared_ptr<FailingView> failing = std::make_shared<FailingView>(Rect{10, 10, 30, 30});
    std::shared_ptr<FillView> other = std::make_shared<FillView>(Rect{60, 10, 30, 30}, Color::blue());
    Scene()
    {
        window->contentView()->addSubview(failing);
        window->contentView()->addSubview(other);
    }
};

Color at(const BitmapImageRep& bitmap, double x, double yUp, double scale)
{
    return bitmap.colorAt(int(x * scale), int((80 - yUp) * scale));
}

} // namespace

// The failing call is what the test means it to be: Cairo 1.16 leaves the surface in error.
TEST(DrawingFailureTest, AMaskCairoCannotSampleLeavesItsTargetInError)
{
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 50, 50);
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 12, 12);
    cairo_t* painter = cairo_create(picture);
    cairo_paint(painter);
    cairo_destroy(painter);
    cairo_t* cr = cairo_create(target);
    cairo_translate(cr, 20, 20);
    cairo_scale(cr, 1e-6, 1e-6);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    EXPECT_FALSE(drawing::canSample(cr, identity));
    cairo_mask_surface(cr, picture, 0, 0);
    EXPECT_NE(cairo_surface_status(target), CAIRO_STATUS_SUCCESS);
    EXPECT_FALSE(drawing::checkDrawing(cr, "the test's mask"));
    const auto failure = drawing::takeDrawingFailure();
    ASSERT_TRUE(failure);
    EXPECT_STREQ(failure->what, "the test's mask");
    EXPECT_FALSE(drawing::takeDrawingFailure()) << "taken once";
    cairo_destroy(cr);
    cairo_surface_destroy(picture);
    cairo_surface_destroy(target);
}

TEST(DrawingFailureTest, ABitmapThatFailsIsToldOnceMadeAnewAndTheFramePaintsWhole)
{
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        foundation::ScopedLogCapture log;
        Scene scene;
        WindowRenderer renderer(scene.window, scale);
        renderer.setBackgroundColor(Color::white());
        renderer.displayIfNeeded();
        EXPECT_EQ(renderer.failureCount(), 2u) << "the frame failed, and so did its repaint at once";
        const auto& first = *renderer.bitmap();
        EXPECT_EQ(cairo_surface_status(first.surface()), CAIRO_STATUS_SUCCESS)
            << "no bitmap in error is left to show";
        EXPECT_TRUE(near(at(first, 5, 5, scale), Color::white())) << "the background shows meanwhile";

        // The view draws without failing from now on: the next frame paints the window whole.
        scene.failing->fails = false;
        const auto rects = renderer.displayIfNeeded();
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects.front(), (Rect{0, 0, 100 * scale, 80 * scale})) << "whole";
        const auto& next = *renderer.bitmap();
        EXPECT_EQ(cairo_surface_status(next.surface()), CAIRO_STATUS_SUCCESS);
        EXPECT_TRUE(near(at(next, 20, 20, scale), Color::green()));
        EXPECT_TRUE(near(at(next, 70, 20, scale), Color::blue())) << "the view beside it is painted too";
        EXPECT_TRUE(near(at(next, 5, 5, scale), Color::white()));
        EXPECT_EQ(renderer.failureCount(), 2u);
        EXPECT_TRUE(renderer.displayIfNeeded().empty()) << "and then nothing is left to repaint";

        // Told once, with the call that failed.
        std::size_t told = 0;
        for (const auto& record : log.sink().records())
            if (record.level == foundation::LogLevel::error &&
                record.message.find("Renderer: the window's bitmap went into Cairo's error state") !=
                    std::string::npos) {
                ++told;
                EXPECT_NE(record.message.find("out of memory"), std::string::npos) << record.message;
            }
        EXPECT_EQ(told, 1u);
    }
}

TEST(DrawingFailureTest, AFrameThatFailsOnceIsPaintedWholeOnANewBitmapAtOnce)
{
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        foundation::ScopedLogCapture log;
        Scene scene;
        WindowRenderer renderer(scene.window, scale);
        renderer.setBackgroundColor(Color::white());
        scene.failing->fails = false;
        renderer.displayIfNeeded();
        const BitmapImageRep* before = renderer.bitmap().get();

        // One frame fails: its first paint, for the view fails once.
        scene.failing->fails = true;
        scene.failing->setNeedsDisplay(true);
        // The renderer repaints the failed frame whole on a new bitmap within the same display: the
        // view draws twice; the second time it no longer fails.
        scene.other->setColor(Color::red());
        std::vector<Rect> rects;
        {
            // Let the first draw fail and the second succeed.
            class Switch final : public View {
            public:
                Switch(FailingView& view)
                    : View(Rect{0, 0, 1, 1})
                    , _view(view)
                {
                }
                void draw(const Rect&) override { _view.fails = false; }

            private:
                FailingView& _view;
            };
            auto flip = std::make_shared<Switch>(*scene.failing);
            scene.window->contentView()->addSubview(flip); // drawn after the failing view
            rects = renderer.displayIfNeeded();
            flip->removeFromSuperview();
        }
        EXPECT_EQ(renderer.failureCount(), 1u);
        EXPECT_NE(renderer.bitmap().get(), before) << "the bitmap in error is dropped";
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects.front(), (Rect{0, 0, 100 * scale, 80 * scale}));
        const auto& now = *renderer.bitmap();
        EXPECT_EQ(cairo_surface_status(now.surface()), CAIRO_STATUS_SUCCESS);
        EXPECT_TRUE(near(at(now, 20, 20, scale), Color::green()));
        EXPECT_TRUE(near(at(now, 70, 20, scale), Color::red())) << "what changed in the failed frame shows";
        EXPECT_TRUE(near(at(now, 5, 5, scale), Color::white()));
    }
}

// The confetti's failing case (the welcome card's cells shrink by 0.05 a second from scales spread down to
// near 0): a particle passing through a scale so small that its picture could not be sampled. Before,
// its mask put the window's bitmap into "out of memory" for good and nothing painted after it showed;
// now it shows nothing, and everything else shows, at scale 1 and 2.
TEST(DrawingFailureTest, AParticleShrinkingThroughNothingLeavesTheWindowWhole)
{
    for (double backingScale : {1.0, 2.0}) {
        for (double particleScale : {3e-5, 1e-6, 0.0005}) {
            SCOPED_TRACE(::testing::Message()
                         << "backing " << backingScale << ", particle " << particleScale);
            foundation::ScopedLogCapture log;
            foundation::TestClock clock;
            auto window = Window::make(Rect(0, 0, 100, 100));
            auto host = std::make_shared<View>(Rect{0, 0, 100, 100});
            host->setWantsLayer(true);
            window->contentView()->addSubview(host);
            auto emitter = EmitterLayer::make();
            emitter->setFrame({0, 0, 100, 100});
            emitter->setEmitterPosition({50, 50});
            auto cell = std::make_shared<EmitterCell>();
            cell->birthRate = 1;
            cell->lifetime = 10;
            cell->scale = particleScale;
            cell->color = Color(0.95, 0.40, 0.27, 1);
            cell->contents = solid(Color::white(), {12, 8});
            emitter->setEmitterCells({cell});
            host->layer()->addSublayer(emitter);
            // Painted above the host and its layers.
            host->addSubview(std::make_shared<FillView>(Rect{0, 0, 20, 20}, Color::blue()));
            clock.advance(700);
            ASSERT_EQ(emitter->particles().size(), 1u);
            WindowRenderer renderer(window, backingScale);
            renderer.setBackgroundColor(Color::black());
            renderer.display();
            EXPECT_EQ(renderer.failureCount(), 0u);
            const auto& bitmap = *renderer.bitmap();
            EXPECT_EQ(cairo_surface_status(bitmap.surface()), CAIRO_STATUS_SUCCESS);
            const Color corner = bitmap.colorAt(int(10 * backingScale), int(90 * backingScale));
            EXPECT_TRUE(near(corner, Color::blue())) << "what is painted after the particle shows";
            EXPECT_EQ(log.sink().count(foundation::LogLevel::error), 0u);
        }
    }
}

// The same cells shrinking frame by frame through 0, a millisecond at a time: no frame fails.
TEST(DrawingFailureTest, ConfettiShrinkingFrameByFrameNeverFailsAFrame)
{
    for (double backingScale : {1.0, 2.0}) {
        SCOPED_TRACE(backingScale);
        foundation::TestClock clock;
        auto window = Window::make(Rect(0, 0, 120, 120));
        auto host = std::make_shared<View>(Rect{0, 0, 120, 120});
        host->setWantsLayer(true);
        window->contentView()->addSubview(host);
        auto emitter = EmitterLayer::make();
        emitter->setFrame({0, 0, 120, 120});
        emitter->setEmitterPosition({60, 60});
        auto cell = std::make_shared<EmitterCell>();
        cell->birthRate = 25;
        cell->lifetime = 7;
        cell->scale = 0.02;
        cell->scaleRange = 0.02;
        cell->scaleSpeed = -0.05;
        cell->spin = 1.75;
        cell->spinRange = 2;
        cell->color = Color(0.30, 0.76, 0.85, 1);
        cell->contents = solid(Color::white(), {12, 8});
        emitter->setEmitterCells({cell});
        host->layer()->addSublayer(emitter);
        host->addSubview(std::make_shared<FillView>(Rect{0, 0, 20, 20}, Color::blue()));
        WindowRenderer renderer(window, backingScale);
        renderer.setBackgroundColor(Color::black());
        for (int frame = 0; frame < 900; ++frame) {
            clock.advance(1);
            renderer.displayIfNeeded();
            ASSERT_EQ(cairo_surface_status(renderer.bitmap()->surface()), CAIRO_STATUS_SUCCESS) << frame;
        }
        EXPECT_EQ(renderer.failureCount(), 0u);
        EXPECT_TRUE(
            near(renderer.bitmap()->colorAt(int(10 * backingScale), int(110 * backingScale)), Color::blue()));
    }
}
