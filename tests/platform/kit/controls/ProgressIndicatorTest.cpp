#include "platform/kit/controls/ProgressIndicator.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/layers/AnimationTicker.h"

#include "tests/platform/kit/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

using namespace kit;
using kit::testing::Canvas;

TEST(ProgressIndicatorTest, IndeterminateAnimationTurnsOnTheFrameClock)
{
    foundation::TestClock clock;
    auto spinner = std::make_shared<ProgressIndicator>(Rect{0, 0, 32, 32});
    spinner->setStyle(ProgressIndicator::Style::spinning);
    EXPECT_EQ(spinner->intrinsicContentSize(), (Size{32, 32}));
    spinner->startAnimation();
    EXPECT_TRUE(spinner->isAnimating());
    clock.advance(250);
    EXPECT_NEAR(spinner->animationPhase(), 0.25, 0.02);
    spinner->didDisplay();
    clock.advance(500);
    EXPECT_NEAR(spinner->animationPhase(), 0.75, 0.02);
    EXPECT_TRUE(spinner->needsDisplay()) << "each frame asks for display";
    clock.advance(500);
    EXPECT_NEAR(spinner->animationPhase(), 0.25, 0.02) << "one turn a second";

    spinner->stopAnimation();
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_EQ(spinner->animationPhase(), 0);
    clock.advance(100);
    EXPECT_FALSE(AnimationTicker::shared().isTicking()) << "a stopped indicator costs no frames";
}

TEST(ProgressIndicatorTest, DeterminateBarsFillByValue)
{
    auto bar = std::make_shared<ProgressIndicator>(Rect{0, 0, 100, 10});
    bar->setIndeterminate(false);
    bar->setDoubleValue(150);
    EXPECT_EQ(bar->doubleValue(), 100) << "clamped to the maximum";
    bar->setDoubleValue(50);
    bar->setColor(Color::red());
    Canvas canvas(100, 10, Canvas::Origin::topLeft);
    bar->draw(bar->bounds());
    EXPECT_TRUE(kit::testing::near(canvas.pixel(25, 5), Color::red(), 0.05));
    EXPECT_LT(canvas.pixel(75, 5).alphaComponent(), 0.2);

    bar->setDisplayedWhenStopped(false);
    bar->setIndeterminate(true);
    Canvas hidden(100, 10, Canvas::Origin::topLeft);
    bar->draw(bar->bounds());
    EXPECT_TRUE(hidden.inkBounds().isEmpty());
}
