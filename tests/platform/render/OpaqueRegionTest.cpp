#include "platform/render/OpaqueRegion.h"
#include "platform/kit/Window.h"
#include "platform/render/WindowRenderer.h"

#include "tests/platform/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace kit;
using render::testing::FillView;

// A translucent window keeps only what it paints solidly: a dim over the whole window and a clear
// background fall away, two solid panels that touch make bands of one rectangle per run, at every scale.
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
    }
}
