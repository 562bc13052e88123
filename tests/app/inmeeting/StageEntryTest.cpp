// The stage's self view on the test clock: it fills the stage while the meeting is joined, shrinks
// into the bottom-right corner over 0.3 s once the meeting is ready, and rests there in the bottom
// 14 % of the stage, beside the side panel.

#include "tests/app/support/InMeetingFixture.h"

#include "app/inmeeting/InMeeting_Stage/InMeetingViewController.h"
#include "app/inmeeting/InMeeting_Stage/InMeetingViewModel.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"

#include <gtest/gtest.h>

namespace {

using State = app::InmeetingTransitionAnimationStates;

class StageEntryTest : public inmeetingtest::InMeetingFixture {};

TEST_F(StageEntryTest, TheSelfViewShrinksFromTheWholeStageIntoItsCorner)
{
    // Many people, a moderator, the call connected: the stage is ready as soon as it is made.
    ASSERT_TRUE(join("400500600"));
    auto stage = std::make_shared<app::InMeetingViewController>();
    window = kit::Window::make({{0, 0}, {1280, 720}}, kit::WindowStyleMask::titled);
    window->setContentView(stage->view());
    window->layoutIfNeeded();
    const auto stageFrame = stage->view()->bounds();
    stage->setContainer(container);
    window->makeKeyAndOrderFront();
    window->layoutIfNeeded();

    const auto& self = stage->selfViewContainer();
    ASSERT_TRUE(stage->meetingSelfView());
    EXPECT_EQ(stage->model()->inMeetingTransitionAnimationState()->value(),
              State::transitioningToBottomRight);
    EXPECT_FALSE(self->isHidden());
    const double start = self->frame().height();
    EXPECT_NEAR(start, stageFrame.height(), 1) << "from the whole stage";

    clock.advance(150);
    window->layoutIfNeeded();
    const double halfway = self->frame().height();
    EXPECT_LT(halfway, start - 50) << "shrinking, not jumping";
    EXPECT_GT(halfway, stageFrame.height() * 0.14 + 50);
    EXPECT_EQ(stage->model()->inMeetingTransitionAnimationState()->value(),
              State::transitioningToBottomRight);

    clock.advance(250);
    window->layoutIfNeeded();
    EXPECT_EQ(stage->model()->inMeetingTransitionAnimationState()->value(), State::done);
    EXPECT_NEAR(self->frame().height(), stageFrame.height() * 0.14, 1);
    EXPECT_NEAR(self->frame().maxX(), stageFrame.maxX(), 1) << "at the trailing edge";
    EXPECT_NEAR(self->frame().minY(), stageFrame.minY(), 1) << "at the bottom";
    EXPECT_NEAR(self->frame().width(), self->frame().height() * 16 / 9, 1);
    EXPECT_FALSE(self->isHidden());
    EXPECT_TRUE(stage->joiningLabel()->isHidden()) << "the joining text goes with the full-size self view";
}

} // namespace
