#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/Gradient.h"
#include "platform/kit/drawing/Shadow.h"

#include "tests/platform/kit/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

using namespace kit;
using kit::testing::Canvas;
using kit::testing::near;

TEST(GraphicsContextTest, CurrentContextFollowsScopesAndFillsNeedOne)
{
    EXPECT_EQ(GraphicsContext::current(), nullptr);
    rectFill({0, 0, 10, 10}); // no context: nothing happens
    {
        Canvas canvas(4, 4);
        EXPECT_EQ(GraphicsContext::current(), &canvas.context());
        {
            Canvas inner(2, 2);
            EXPECT_EQ(GraphicsContext::current(), &inner.context());
        }
        EXPECT_EQ(GraphicsContext::current(), &canvas.context());
    }
    EXPECT_EQ(GraphicsContext::current(), nullptr);
}

TEST(GraphicsContextTest, FillsCompositeByTheOperation)
{
    Canvas canvas(3, 1);
    Color::white().setFill();
    rectFill({0, 0, 3, 1});
    // Source-over: half-transparent black over white is mid grey and opaque.
    Color::black().withAlphaComponent(0.5).setFill();
    rectFill({0, 0, 1, 1});
    // Copy: the pixels become the colour, alpha included.
    rectFillUsingOperation({1, 0, 1, 1}, CompositingOperation::copy);
    // Source-atop keeps the destination's alpha: a red tint over white stays opaque red.
    Color::red().setFill();
    rectFillUsingOperation({2, 0, 1, 1}, CompositingOperation::sourceAtop);

    EXPECT_TRUE(near(canvas.pixel(0, 0), Color(0.5, 0.5, 0.5, 1))) << canvas.pixel(0, 0).description();
    EXPECT_TRUE(near(canvas.pixel(1, 0), Color(0, 0, 0, 0.5))) << canvas.pixel(1, 0).description();
    EXPECT_TRUE(near(canvas.pixel(2, 0), Color::red())) << canvas.pixel(2, 0).description();
}

TEST(GraphicsContextTest, SaveAndRestoreCoverColoursOperationsAndClips)
{
    Canvas canvas(4, 4);
    GraphicsContext& context = canvas.context();
    context.setFillColor(Color::blue());
    context.saveGraphicsState();
    context.setFillColor(Color::red());
    context.setCompositingOperation(CompositingOperation::copy);
    context.clipToRect({0, 0, 2, 4});
    rectFill({0, 0, 4, 4});
    context.restoreGraphicsState();
    context.restoreGraphicsState(); // unbalanced: ignored
    EXPECT_EQ(context.fillColor(), Color::blue());
    EXPECT_EQ(context.compositingOperation(), CompositingOperation::sourceOver);
    EXPECT_TRUE(near(canvas.pixel(0, 0), Color::red()));
    EXPECT_EQ(canvas.pixel(3, 0).alphaComponent(), 0); // outside the clip
    rectFill({2, 0, 2, 4});
    EXPECT_TRUE(near(canvas.pixel(3, 0), Color::blue()));
}

TEST(GraphicsContextTest, TransformsAndFlippingPlacePaths)
{
    // Unflipped: y = 0 is the bottom row.
    Canvas up(10, 10);
    Color::black().setFill();
    rectFill({0, 0, 10, 2});
    EXPECT_GT(up.pixel(5, 9).alphaComponent(), 0.9);
    EXPECT_EQ(up.pixel(5, 0).alphaComponent(), 0);

    Canvas down(10, 10, Canvas::Origin::topLeft);
    EXPECT_TRUE(down.context().isFlipped());
    Color::black().setFill();
    down.context().translate(5, 0);
    rectFill({0, 0, 5, 2});
    EXPECT_GT(down.pixel(7, 0).alphaComponent(), 0.9);
    EXPECT_EQ(down.pixel(2, 0).alphaComponent(), 0);
}

TEST(GraphicsContextTest, StrokesUseWidthAndDash)
{
    Canvas canvas(20, 5);
    Color::black().setStroke();
    BezierPath line;
    line.move({0, 2.5});
    line.line({20, 2.5});
    line.setLineWidth(3);
    line.setLineDash({4, 4});
    line.stroke();
    EXPECT_GT(canvas.pixel(1, 2).alphaComponent(), 0.9); // in the first dash
    EXPECT_EQ(canvas.pixel(6, 2).alphaComponent(), 0);   // in the first gap
    EXPECT_GT(canvas.pixel(1, 1).alphaComponent(), 0.9); // within the width
    EXPECT_EQ(canvas.pixel(1, 4).alphaComponent(), 0);
}

TEST(GraphicsContextTest, GradientAngles)
{
    // 270 degrees puts the start colour on top in an unflipped view.
    Canvas canvas(10, 10);
    Gradient gradient(Color::red(), Color::blue());
    gradient.draw(Rect{0, 0, 10, 10}, 270);
    EXPECT_GT(canvas.pixel(5, 0).redComponent(), 0.85);
    EXPECT_GT(canvas.pixel(5, 9).blueComponent(), 0.85);

    Canvas across(10, 1);
    Gradient(Color::black(), Color::white()).draw(Rect{0, 0, 10, 1}, 0);
    EXPECT_LT(across.pixel(0, 0).redComponent(), 0.1);
    EXPECT_GT(across.pixel(9, 0).redComponent(), 0.9);
    EXPECT_NEAR(across.pixel(5, 0).redComponent(), 0.55, 0.06);

    Gradient stops({Color::black(), Color::white(), Color::black()}, {0, 0.5, 1});
    EXPECT_EQ(stops.interpolatedColor(0.5), Color::white());
    EXPECT_EQ(stops.interpolatedColor(0.25), Color(0.5, 0.5, 0.5, 1));
    EXPECT_EQ(stops.interpolatedColor(-1), Color::black());
}

TEST(GraphicsContextTest, GradientInAPathStaysInsideIt)
{
    Canvas canvas(20, 20);
    Gradient(Color::red(), Color::red()).draw(BezierPath::oval({0, 0, 20, 20}), 90);
    EXPECT_TRUE(near(canvas.pixel(10, 10), Color::red()));
    EXPECT_EQ(canvas.pixel(0, 0).alphaComponent(), 0);
}

TEST(GraphicsContextTest, ShadowsFallByTheirOffsetInYUpSpaceAndBlur)
{
    for (auto origin : {Canvas::Origin::bottomLeft, Canvas::Origin::topLeft}) {
        Canvas canvas(40, 40, origin, 2);
        GraphicsContext& context = canvas.context();
        context.saveGraphicsState();
        Shadow(Color::black(), 0, Size{0, -6}).set();
        Color::white().setFill();
        // A 10-point square in the middle; the shadow shows 6 points below it on screen.
        rectFill({15, 15, 10, 10});
        context.restoreGraphicsState();
        EXPECT_TRUE(near(canvas.pixel(40, 40), Color::white())) << canvas.pixel(40, 40).description();
        EXPECT_TRUE(near(canvas.pixel(40, 2 * 25 + 6), Color::black())) << canvas.pixel(40, 56).description();
        EXPECT_EQ(canvas.pixel(40, 2 * 15 - 4).alphaComponent(), 0);
    }

    Canvas blurred(40, 40);
    Shadow(Color::black(), 6, Size{0, 0}).set();
    Color::white().setFill();
    rectFill({15, 15, 10, 10});
    // The blur reaches past the square's edge and fades with distance.
    double near1 = blurred.pixel(13, 20).alphaComponent(), far1 = blurred.pixel(10, 20).alphaComponent();
    EXPECT_GT(near1, 0.1);
    EXPECT_GT(near1, far1);
    EXPECT_EQ(blurred.pixel(1, 20).alphaComponent(), 0);
}

TEST(GraphicsContextTest, TheDefaultShadowIsEmpty)
{
    Shadow shadow;
    EXPECT_FALSE(shadow.isVisible());
    EXPECT_NEAR(shadow.shadowColor().alphaComponent(), 1.0 / 3, 1e-9);
    shadow.setShadowBlurRadius(-3);
    EXPECT_EQ(shadow.shadowBlurRadius(), 0);
    shadow.setShadowOffset({0, -1});
    EXPECT_TRUE(shadow.isVisible());
}
