#include "platform/kit/animation/AnimationContext.h"
#include "KitPrinters.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

struct Stage {
    std::shared_ptr<Window> window = Window::make(Rect(0, 0, 400, 600));
    std::shared_ptr<View> self = std::make_shared<View>();
    std::shared_ptr<LayoutConstraint> height;

    Stage()
    {
        auto content = window->contentView();
        self->setTranslatesAutoresizingMaskIntoConstraints(false);
        content->addSubview(self);
        height = self->heightAnchor().constraint(600);
        LayoutConstraint::activate({self->widthAnchor().constraint(100),
                                    self->trailingAnchor().constraint(content->trailingAnchor()),
                                    self->bottomAnchor().constraint(content->bottomAnchor()), height});
        window->layoutIfNeeded();
    }
};

TEST(AnimationContext, ImplicitLayoutAnimationMovesFramesAndCompletesOnce)
{
    foundation::TestClock clock;
    Stage stage;
    int completions = 0;
    AnimationContext::runAnimationGroup(
        [&](AnimationContext& context) {
            context.setDuration(0.3);
            context.setAllowsImplicitAnimation(true);
            stage.height->setConstant(84);
            stage.window->layoutIfNeeded();
        },
        [&] { ++completions; });
    EXPECT_EQ(stage.self->frame().size.height, 600) << "the frame starts where it was";
    clock.advance(150);
    EXPECT_NEAR(stage.self->frame().size.height, 342, 10);
    EXPECT_EQ(completions, 0);
    clock.advance(200);
    EXPECT_EQ(stage.self->frame(), Rect(300, 0, 100, 84));
    EXPECT_EQ(completions, 1);
    clock.advance(500);
    EXPECT_EQ(completions, 1);
}

TEST(AnimationContext, ConstantThroughTheAnimatorIsFollowedByLayoutEveryFrame)
{
    foundation::TestClock clock;
    Stage stage;
    bool done = false;
    AnimationContext::runAnimationGroup(
        [&](AnimationContext& context) {
            context.setDuration(0.6);
            stage.height->animator().setConstant(315);
        },
        [&] { done = true; });
    clock.runUntilIdle();
    EXPECT_EQ(stage.self->frame().size.height, 600);
    clock.advance(300);
    EXPECT_NEAR(stage.height->constant(), 457.5, 6);
    EXPECT_NEAR(stage.self->frame().size.height, stage.height->constant(), 1e-9);
    clock.advance(400);
    EXPECT_EQ(stage.height->constant(), 315);
    EXPECT_EQ(stage.self->frame().size.height, 315);
    EXPECT_TRUE(done);
}

TEST(AnimationContext, GroupsOfDurationZeroCompleteOnTheNextTurnEmptyOnesAfterTheirDuration)
{
    foundation::TestClock clock;
    auto loose = std::make_shared<View>(Rect(0, 0, 10, 10));
    int completions = 0;
    // Duration 0: the change is immediate, and so is the completion (on the next turn). View in no
    // window.
    AnimationContext::runAnimationGroup(
        [&](AnimationContext& context) {
            context.setDuration(0);
            loose->animator().setAlphaValue(0.5);
        },
        [&] { ++completions; });
    EXPECT_EQ(loose->alphaValue(), 0.5);
    EXPECT_EQ(completions, 0);
    clock.runUntilIdle();
    EXPECT_EQ(completions, 1);
    // No animation at all: the group is a clock of its duration.
    AnimationContext::runAnimationGroup([](AnimationContext& context) { context.setDuration(1); },
                                        [&] { ++completions; });
    clock.advance(990);
    EXPECT_EQ(completions, 1);
    clock.advance(20);
    EXPECT_EQ(completions, 2);

    AnimationContext::runAnimationGroup(
        [&](AnimationContext& context) {
            context.setDuration(0.2);
            loose->animator().setAlphaValue(1);
            loose->animator().setFrame({0, 0, 30, 10});
        },
        [&] { ++completions; });
    clock.advance(100);
    EXPECT_NEAR(loose->alphaValue(), 0.75, 0.05);
    EXPECT_NEAR(loose->frame().size.width, 20, 2);
    clock.advance(150);
    EXPECT_EQ(loose->alphaValue(), 1);
    EXPECT_EQ(loose->frame().size.width, 30);
    EXPECT_EQ(completions, 3);
}

TEST(AnimationContext, AnimationsOfViewsThatGoAwayStillComplete)
{
    foundation::TestClock clock;
    bool done = false;
    {
        auto view = std::make_shared<View>(Rect(0, 0, 10, 10));
        AnimationContext::runAnimationGroup(
            [&](AnimationContext& context) {
                context.setDuration(0.5);
                view->animator().setFrameOrigin({100, 0});
            },
            [&] { done = true; });
    }
    clock.advance(100);
    EXPECT_TRUE(done);
}

} // namespace
