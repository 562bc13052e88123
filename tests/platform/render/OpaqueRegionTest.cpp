#include "platform/render/OpaqueRegion.h"
#include "platform/kit/Window.h"
#include "platform/render/WindowRenderer.h"

#include "tests/platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace kit;
using render::testing::FillView;

// A translucent window keeps only what it paints solidly (or at least as opaque as asked): a dim over
// the whole window and a clear background fall away, two solid panels that touch make bands of one rectangle
// per run, at every scale.
TEST(OpaqueRegionTest, KeepsTheSolidlyPaintedPixelsOnly)
{
    for (double scale : {1.0, 2.0}) {
        auto window = Window::make(Rect(0, 0, 100, 80), WindowStyleMask::borderless);
        window->setOpaque(false);
        window->setBackgroundColor(Color::clear());
        auto content = window->contentView();
        content->addSubview(std::make_shared<FillView>(Rect(0, 0, 100, 80), Color(0, 0, 0, 0.6)));
        content->addSubview(std::make_shared<FillView>(Rect(10, 10, 30, 20), Color::white()));
        content->addSubview(std::make_shared<FillView>(Rect(40, 20, 20, 30), Color(1, 0, 0, 1)));
        render::WindowRenderer renderer(window, scale);
        renderer.setBackgroundColor(Color::clear());
        renderer.displayIfNeeded();
        // Rows from the top: the red panel alone, then both side by side, then the white one alone.
        EXPECT_EQ(render::opaqueRegion(*renderer.bitmap(), scale),
                  (std::vector<Rect>{{40, 30, 20, 20}, {10, 50, 50, 10}, {10, 60, 30, 10}}))
            << "at scale " << scale;
        // A lower bound keeps the dim as well: the whole window.
        EXPECT_EQ(render::opaqueRegion(*renderer.bitmap(), scale, 0.5), (std::vector<Rect>{{0, 0, 100, 80}}))
            << "at scale " << scale;
    }
}

namespace {

// The whole points a list of rectangles covers, as a grid of the window's size (rectangles of one
// region may be cut into bands differently: only what they cover counts).
std::vector<bool> covered(const std::vector<Rect>& rects, int width, int height)
{
    std::vector<bool> grid(std::size_t(width * height), false);
    for (const Rect& rect : rects)
        for (int y = int(rect.minY()); y < int(rect.maxY()); ++y)
            for (int x = int(rect.minX()); x < int(rect.maxX()); ++x)
                if (x >= 0 && y >= 0 && x < width && y < height)
                    grid[std::size_t(y * width + x)] = true;
    return grid;
}

} // namespace

// The shape kept from repaints alone is the one a read of the whole window finds, through panels that
// move, turn translucent and go, a window that grows, and a least alpha that changes.
TEST(OpaqueRegionTest, TheShapeKeptFromRepaintsIsTheWholeWindowsShape)
{
    for (double scale : {1.0, 2.0}) {
        auto window = Window::make(Rect(0, 0, 100, 80), WindowStyleMask::borderless);
        window->setOpaque(false);
        window->setBackgroundColor(Color::clear());
        auto content = window->contentView();
        auto dim = std::make_shared<FillView>(Rect(0, 0, 100, 30), Color(0, 0, 0, 0.6));
        auto panel = std::make_shared<FillView>(Rect(10, 10, 30, 20), Color::white());
        auto other = std::make_shared<FillView>(Rect(60, 40, 20, 30), Color::red());
        content->addSubview(dim);
        content->addSubview(panel);
        content->addSubview(other);
        render::WindowRenderer renderer(window, scale);
        renderer.setBackgroundColor(Color::clear());
        render::OpaqueShape shape;
        double leastAlpha = 1;
        struct Step {
            const char* what;
            std::function<void()> change;
        };
        const Step steps[] = {
            {"the first paint", [] {}},
            {"a panel moves",
             [&] {
                 panel->setFrameOrigin({45, 50});
             }},
            {"a panel turns translucent", [&] { other->setColor(Color(1, 0, 0, 0.4)); }},
            {"a lower least alpha keeps the dim", [&] { leastAlpha = 0.5; }},
            {"a panel goes", [&] { panel->removeFromSuperview(); }},
            {"the window grows", [&] { window->setFrame(Rect(0, 0, 120, 90), false); }},
            {"the translucent panel turns solid", [&] { other->setColor(Color::red()); }},
        };
        for (const Step& step : steps) {
            step.change();
            const auto repainted = renderer.displayIfNeeded();
            shape.update(renderer, repainted, leastAlpha);
            const int width = int(window->frame().width()), height = int(window->frame().height());
            const auto whole = render::opaqueRegion(*renderer.bitmap(), scale, leastAlpha);
            ASSERT_FALSE(whole.empty()) << step.what;
            EXPECT_EQ(covered(shape.rects(), width, height), covered(whole, width, height))
                << step.what << " at scale " << scale;
        }
        // Forgotten, it is read whole again at the next update, even of nothing repainted.
        shape.reset();
        EXPECT_TRUE(shape.rects().empty());
        shape.update(renderer, {}, leastAlpha);
        EXPECT_EQ(covered(shape.rects(), 120, 90),
                  covered(render::opaqueRegion(*renderer.bitmap(), scale, leastAlpha), 120, 90));
    }
}
