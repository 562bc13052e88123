#include "app/ui/foundation/LoadingAnimation.h"

#include "app/ui/foundation/Colors.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/ShapeLayer.h"
#include "platform/kit/views/ImageView.h"

#include <gtest/gtest.h>

#include <vector>

using namespace app;
using State = LoadingAnimationState;

namespace {

struct LoadingFixture : ::testing::Test {
    foundation::TestClock clock;
    std::shared_ptr<kit::View> host = std::make_shared<kit::View>(kit::Rect{{0, 0}, {100, 100}});
    std::shared_ptr<LoadingAnimation> loading = LoadingAnimation::create(kit::Rect{{10, 10}, {30, 30}});
    std::vector<State> states;
    talvo::Lifetime subscription;

    LoadingFixture()
    {
        clock.advance(1000);
        host->addSubview(loading);
        loading->state()->onChange(subscription, [this] { states.push_back(loading->state()->value()); });
    }

    double shownStrokeEnd() const
    {
        return std::static_pointer_cast<kit::ShapeLayer>(loading->strokeLayer()->presentation())->strokeEnd();
    }
};

} // namespace

TEST_F(LoadingFixture, DrawsACentredCircleThatErasesThenRedraws)
{
    loading->start();
    EXPECT_EQ(loading->state()->value(), State::animating);
    const auto& circle = loading->strokeLayer();
    ASSERT_TRUE(circle);
    // The spinner fills the alignment rectangle, 5 points inside the 30-point frame: 20 points high.
    EXPECT_EQ(loading->spinner()->frame(), (kit::Rect{{5, 5}, {20, 20}}));
    EXPECT_EQ(circle->frame().size, (kit::Size{18, 18}));
    EXPECT_DOUBLE_EQ(circle->lineWidth(), 1);
    EXPECT_EQ(circle->path()->boundingBox(), (kit::Rect{{1, 1}, {18, 18}}));
    EXPECT_EQ(circle->superlayer(), loading->spinner()->layer());
    EXPECT_DOUBLE_EQ(loading->resultImageView()->alphaValue(), 0);

    clock.advance(375);
    EXPECT_NEAR(shownStrokeEnd(), 0.5, 0.02) << "erasing";
    clock.advance(400);
    clock.runUntilIdle();
    EXPECT_EQ(loading->state()->value(), State::readyToStop);
    clock.advance(375);
    const auto drawing = std::static_pointer_cast<kit::ShapeLayer>(circle->presentation());
    EXPECT_NEAR(drawing->strokeStart(), 0.5, 0.06) << "growing back from the end point";
    EXPECT_DOUBLE_EQ(drawing->strokeEnd(), 1);
    clock.advance(3000);
    EXPECT_EQ(states, (std::vector<State>{State::animating, State::readyToStop}))
        << "spins on without a stop";
}

TEST_F(LoadingFixture, ResultShowsItsBadgeAfterThePhaseAndEndsNotAnimating)
{
    const std::pair<bool, kit::Color> cases[] = {{true, Colors::green()}, {false, Colors::orange()}};
    for (const auto& [success, colour] : cases) {
        states.clear();
        loading->start();
        clock.advance(300);
        loading->stopWithResult(success);
        EXPECT_DOUBLE_EQ(loading->spinner()->alphaValue(), 1) << "the phase under way completes first";
        if (success) { // the first badge's colour stays on the layer, hidden, through later runs
            EXPECT_EQ(loading->resultImageView()->layer()->backgroundColor(), std::nullopt);
        }
        clock.advance(500);
        clock.runUntilIdle();
        EXPECT_EQ(loading->resultImageView()->layer()->backgroundColor(), colour);
        EXPECT_NE(loading->resultImageView()->image(), nullptr)
            << "the badge image ships with the app: " << success;
        clock.advance(3000);
        clock.runUntilIdle();
        EXPECT_EQ(states, (std::vector<State>{State::animating, State::readyToStop, State::notAnimating}))
            << success;
        EXPECT_NEAR(loading->spinner()->alphaValue(), 0, 1e-6);
        EXPECT_NEAR(loading->resultImageView()->alphaValue(), 1, 1e-3) << "the values reached remain";
        EXPECT_TRUE(loading->strokeLayer()->animationKeys().empty());
    }

    loading->start();
    EXPECT_DOUBLE_EQ(loading->resultImageView()->alphaValue(), 0) << "a new run hides the badge";
    EXPECT_DOUBLE_EQ(loading->spinner()->alphaValue(), 1);
}

TEST_F(LoadingFixture, StopImmediatelyHidesAtOnceButTheStateWaitsForThePhase)
{
    loading->start();
    clock.advance(1000);
    states.clear();
    loading->stopImmediately();
    EXPECT_DOUBLE_EQ(loading->spinner()->alphaValue(), 0);
    clock.advance(200);
    EXPECT_TRUE(states.empty());
    clock.advance(3000);
    clock.runUntilIdle();
    EXPECT_EQ(states, (std::vector<State>{State::notAnimating}));
    EXPECT_EQ(loading->resultImageView()->layer()->backgroundColor(), std::nullopt) << "no result, no badge";
}

TEST_F(LoadingFixture, ARestartMidPhaseAdvancesOnlyTheNewRun)
{
    loading->start();
    clock.advance(500);
    const auto first = loading->strokeLayer();
    loading->start();
    EXPECT_EQ(first->superlayer(), nullptr);
    clock.advance(400); // the first circle's phase would have ended by now
    clock.runUntilIdle();
    EXPECT_EQ(loading->state()->value(), State::animating);
    clock.advance(400);
    clock.runUntilIdle();
    EXPECT_EQ(loading->state()->value(), State::readyToStop);
}

TEST_F(LoadingFixture, OutOfTheHierarchyNothingAdvances)
{
    loading->start();
    loading->removeFromSuperview();
    clock.advance(2000);
    clock.runUntilIdle();
    EXPECT_EQ(loading->state()->value(), State::animating);
    std::weak_ptr<LoadingAnimation> weak = loading;
    subscription.end();
    loading = LoadingAnimation::create();
    loading->state()->onChange(subscription, [] {});
    EXPECT_TRUE(weak.expired()) << "the stroke group holds the view only weakly";
}
