#include "app/ui/foundation/LayerAnchoring.h"
#include "app/ui/foundation/RadiateAnimation.h"
#include "app/ui/foundation/ViewAnimations.h"

#include "platform/foundation/TestClock.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

using namespace app;

TEST(LayerAnchoring, CentreKeepsTheFrameAndTopRightMovesItLeftByHalfItsWidth)
{
    auto layer = kit::Layer::make();
    layer->setAnchorPoint({0, 0});
    layer->setFrame({{10, 20}, {100, 50}});
    centerAnchorPoint(*layer);
    EXPECT_EQ(layer->frame(), (kit::Rect{{10, 20}, {100, 50}}));
    EXPECT_EQ(layer->position(), (kit::Point{60, 45}));
    EXPECT_EQ(layer->anchorPoint(), (kit::Point{0.5, 0.5}));

    layer->setFrame({{10, 20}, {100, 50}});
    topRightAnchorPoint(*layer);
    EXPECT_EQ(layer->position(), (kit::Point{60, 45}));
    EXPECT_EQ(layer->anchorPoint(), (kit::Point{1, 0.5}));
    EXPECT_EQ(layer->frame(), (kit::Rect{{-40, 20}, {100, 50}}));
}

namespace {

struct MotionFixture : ::testing::Test {
    foundation::TestClock clock;
    MotionFixture() { clock.advance(1000); }
    static double scaleX(const kit::Layer& layer)
    {
        return std::get<double>(*layer.valueForKeyPath("transform.scale.x"));
    }
};

} // namespace

TEST_F(MotionFixture, RadiatePulsesOnceASecondAndARestartReplacesThePulse)
{
    auto disc = std::make_shared<RadiateAnimation>(kit::Rect{{0, 0}, {20, 20}});
    const auto& layer = disc->layer();
    ASSERT_TRUE(layer);
    disc->startAnimatingWithScale(2, 3);
    disc->startAnimatingWithScale(2, 3);
    EXPECT_EQ(kit::MotionAnimator::shared().animationKeys(layer.get()).size(), 3u);

    clock.advance(1500);
    const double midScale = scaleX(*layer);
    EXPECT_GT(midScale, 1.05);
    EXPECT_LT(midScale, 2);
    EXPECT_LT(layer->opacity(), 0.95);
    EXPECT_GT(layer->opacity(), 0.05);

    disc->stopAnimating();
    const double stoppedScale = scaleX(*layer);
    const double stoppedOpacity = layer->opacity();
    clock.advance(700);
    EXPECT_DOUBLE_EQ(scaleX(*layer), stoppedScale) << "stays where it was";
    EXPECT_DOUBLE_EQ(layer->opacity(), stoppedOpacity);
    EXPECT_TRUE(kit::MotionAnimator::shared().animationKeys(layer.get()).empty());
}

TEST_F(MotionFixture, FadeOutAfterADelayAndAFadeInCancelsIt)
{
    auto view = std::make_shared<kit::View>(kit::Rect{{0, 0}, {10, 10}});
    animateOut(*view, 1); // no layer: nothing happens
    view->setWantsLayer(true);
    const auto& layer = view->layer();

    animateOut(*view, 1);
    clock.advance(900);
    EXPECT_DOUBLE_EQ(layer->opacity(), 1) << "fully visible until the delay has passed";
    clock.advance(400);
    EXPECT_DOUBLE_EQ(layer->opacity(), 0);

    layer->setOpacity(1);
    animateOut(*view, 1);
    clock.advance(100);
    animateIn(*view, 0);
    clock.advance(50);
    EXPECT_LT(layer->opacity(), 0.9) << "fades in from transparent at once";
    clock.advance(1500);
    EXPECT_DOUBLE_EQ(layer->opacity(), 1) << "the pending fade-out never runs";
}

TEST_F(MotionFixture, AnimateLayoutMovesFramesOverTimeAndCallsBack)
{
    auto host = std::make_shared<kit::View>(kit::Rect{{0, 0}, {100, 100}});
    auto child = std::make_shared<kit::View>();
    child->setTranslatesAutoresizingMaskIntoConstraints(false);
    host->addSubview(child);
    const auto leading = child->leadingAnchor().constraint(host->leadingAnchor());
    kit::LayoutConstraint::activate({child->widthAnchor().constraint(30),
                                     child->heightAnchor().constraint(30), leading,
                                     child->topAnchor().constraint(host->topAnchor())});
    host->layoutSubtreeIfNeeded();
    ASSERT_EQ(child->frame().origin.x, 0);

    bool completed = false;
    leading->setConstant(50);
    animateLayout(host, [&completed] { completed = true; });
    clock.advance(100);
    EXPECT_GT(child->frame().origin.x, 0);
    EXPECT_LT(child->frame().origin.x, 50) << "the move animates";
    EXPECT_FALSE(completed);
    clock.advance(1000);
    clock.runUntilIdle();
    EXPECT_TRUE(completed);
    EXPECT_EQ(child->frame().origin.x, 50);
}
