// The stage's self view on the test clock: it fills the stage while the meeting is joined, shrinks
// into the bottom-right corner over 0.3 s once the meeting is ready, and rests there in the bottom
// 14 % of the stage, beside the side panel.

#include "tests/app/support/InMeetingFixture.h"

#include "app/inmeeting/InMeeting_Stage/InMeetingViewController.h"
#include "app/inmeeting/InMeeting_Stage/InMeetingViewModel.h"
#include "app/ui/controls/HypertextLabel.h"
#include "app/ui/controls/JoinWithScreenShareOnlyButton.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    // In the band's corner, a margin from the stage's edges.
    EXPECT_NEAR(self->frame().height(), stageFrame.height() * 0.14 - 8, 1);
    EXPECT_NEAR(self->frame().maxX(), stageFrame.maxX() - 8, 1) << "at the trailing edge";
    EXPECT_NEAR(self->frame().minY(), stageFrame.minY() + 8, 1) << "at the bottom";
    EXPECT_NEAR(self->frame().width(), self->frame().height() * 16 / 9, 1);
    EXPECT_FALSE(self->isHidden());
    EXPECT_TRUE(stage->joiningLabel()->isHidden()) << "the joining text goes with the full-size self view";
}

TEST_F(StageEntryTest, WhileJoiningTheStageOffersScreenShareOnlyAndTheConsentLinks)
{
    ASSERT_TRUE(join("400500600"));
    joinDelay->done->setValue(false); // the join delay holds the self view on the whole stage
    auto stage = std::make_shared<app::InMeetingViewController>();
    window = kit::Window::make({{0, 0}, {1280, 720}}, kit::WindowStyleMask::titled);
    window->setContentView(stage->view());
    stage->setContainer(container);
    window->makeKeyAndOrderFront();
    window->layoutIfNeeded();
    ASSERT_EQ(stage->model()->inMeetingTransitionAnimationState()->value(), State::fullScreenSelfView);
    const auto& consent = stage->gdprLabel();
    const auto& offer = stage->joinWithScreenShareOnlyButton();
    EXPECT_FALSE(consent->isHidden());
    EXPECT_FALSE(offer->isHidden());
    EXPECT_FALSE(stage->joiningLabel()->isHidden());
    const auto stageFrame = stage->view()->bounds();
    const auto consentFrame = consent->convertRectTo(consent->bounds(), stage->view().get());
    EXPECT_TRUE(stageFrame.contains(consentFrame)) << "the notice lies on the stage";
    EXPECT_NEAR(consentFrame.midX(), stageFrame.midX(), 1);
    // The main window's loading spinner turns meanwhile, 48 across, at the middle of the stage: the
    // sentence stands above it and the offer below, both centred, neither under it.
    const kit::Rect spinner{stageFrame.midX() - 24, stageFrame.midY() - 24, 48, 48};
    const auto sentence =
        stage->joiningLabel()->convertRectTo(stage->joiningLabel()->bounds(), stage->view().get());
    const auto offerFrame = offer->convertRectTo(offer->bounds(), stage->view().get());
    EXPECT_GE(sentence.minY(), spinner.maxY() + 8) << "the sentence above the spinner";
    EXPECT_LE(offerFrame.maxY(), spinner.minY() - 8) << "the offer below it";
    EXPECT_NEAR(sentence.midX(), stageFrame.midX(), 1);
    EXPECT_NEAR(offerFrame.midX(), stageFrame.midX(), 1);
    EXPECT_FALSE(sentence.intersects(offerFrame));

    // The notice's links open the legal pages; an index past them does nothing.
    for (int link : {0, 1, 2})
        stage->model()->handleGDPR(link);
    EXPECT_EQ(workspace->openedStrings(),
              (std::vector<std::string>{"https://corvana.example/terms", "https://corvana.example/privacy"}));
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(),
                         "gdprLinkSelected gdpr_link_type=terms_of_service gdpr_link_source=joining_meeting"),
              1);
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(),
                         "gdprLinkSelected gdpr_link_type=privacy_policy gdpr_link_source=joining_meeting"),
              1);

    // The offer switches to screen share only and ends the delay; the offer goes, and with the delay
    // over the self view leaves the whole stage (screen share only sends no video: straight to done).
    offer->performClick();
    const auto mode = container->resolveRequired<clientcore::JoinModeManagerProtocol>()->joinMode()->value();
    EXPECT_EQ(mode.value(), clientcore::JoinMode::Case::screenShareOnly);
    EXPECT_EQ(joinDelay->calls, std::vector<std::string>{"skip"});
    EXPECT_NE(std::find(analytics->events.begin(), analytics->events.end(),
                        "switchedToScreenShareOnlyFromJoiningScreen"),
              analytics->events.end());
    clock.runUntilIdle();
    window->layoutIfNeeded();
    EXPECT_TRUE(offer->isHidden());
    EXPECT_EQ(stage->model()->inMeetingTransitionAnimationState()->value(), State::done);
    EXPECT_TRUE(consent->isHidden());
}

} // namespace
