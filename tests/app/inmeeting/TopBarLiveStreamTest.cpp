// The top bar's live-stream button: shown while a stream runs, enabled and titled by whether the user
// may stop it (as known when the bar was made), room for it kept by the recording button, and a click
// asking for the stop confirmation only while the user may stop the stream.

#include "tests/app/support/InMeetingFixture.h"

#include "app/callcontrols/Meeting_Info/MeetingInfoViewController.h"
#include "app/callcontrols/Meeting_Info/RecordingViews.h"
#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewController.h"
#include "app/ui/controls/SimpleButton.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

namespace {

using app::BroadcastDestination;

class TopBarLiveStreamTest : public inmeetingtest::InMeetingFixture {
protected:
    TopBarLiveStreamTest() { app::registerInMeetingInterfaceFiles(); }
    ~TopBarLiveStreamTest() override
    {
        if (window)
            window->close();
    }

    // The meeting window's top bar, made now (so with what `broadcasting` answers now).
    std::shared_ptr<app::InMeetingTopViewController> showTopBar()
    {
        if (window)
            window->close();
        root = kit::Storyboard::named(std::string(app::InMeetingRootViewController::StoryboardName))
                   ->instantiateInitialControllerAs<app::InMeetingRootViewController>();
        root->setContainer(container);
        window = kit::Window::make({{0, 0}, {1280, 720}}, kit::WindowStyleMask::titled);
        window->setContentView(root->view());
        window->makeKeyAndOrderFront();
        clock.runUntilIdle();
        for (const auto& child : root->children())
            if (auto top = std::dynamic_pointer_cast<app::InMeetingTopViewController>(child))
                return top;
        return nullptr;
    }

    void settle()
    {
        clock.advance(100);
        window->contentView()->layoutSubtreeIfNeeded();
    }

    void click(const std::shared_ptr<kit::View>& view)
    {
        const kit::Rect bounds = view->bounds();
        const kit::Point at = view->convertPointTo({bounds.midX(), bounds.midY()}, nullptr);
        kit::Application::shared().postEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseUp, at, 0, window));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, window));
        clock.advance(100);
    }

    double reportedWidth() const { return managers->liveStreamButtonWidth->value(); }

    std::shared_ptr<app::InMeetingRootViewController> root;
    std::shared_ptr<kit::Window> window;
};

TEST_F(TopBarLiveStreamTest, TheButtonFollowsTheStreamAndTheRecordingButtonKeepsClearOfIt)
{
    ASSERT_TRUE(joinAndWait(information("100200300", "5555"))); // the moderator passcode
    container = joinManager->currentMeetingContainer();
    auto top = showTopBar();
    ASSERT_TRUE(top);
    const auto& button = top->liveStreamButton();
    const auto& recordingButton = top->meetingInfo()->recordingButton();
    ASSERT_FALSE(recordingButton->isHiddenOrHasHiddenAncestor()) << "the moderator may record";

    const auto expectHidden = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(button->isHiddenOrHasHiddenAncestor());
        EXPECT_EQ(button->frame().width(), 0);
        EXPECT_EQ(top->liveStreamButtonRightMarginConstraint()->constant(), 7);
        EXPECT_EQ(reportedWidth(), 0);
        EXPECT_EQ(top->meetingInfo()->recordingButtonLeftMarginConstraint()->constant(), 16);
    };
    expectHidden("before any stream");

    broadcasting->destination->setValue(BroadcastDestination::facebookLive);
    settle();
    EXPECT_FALSE(button->isHiddenOrHasHiddenAncestor());
    EXPECT_EQ(top->liveStreamButtonRightMarginConstraint()->constant(), 23);
    EXPECT_GT(button->frame().width(), 16) << "the title and its padding";
    EXPECT_EQ(reportedWidth(), button->fittingSize().width + 16);
    EXPECT_EQ(top->meetingInfo()->recordingButtonLeftMarginConstraint()->constant(), reportedWidth() + 16);
    // The two buttons stand side by side, 23 points apart.
    const kit::Rect live = button->convertRectTo(button->bounds(), nullptr);
    const kit::Rect recording = recordingButton->convertRectTo(recordingButton->bounds(), nullptr);
    EXPECT_EQ(recording.minX() - live.maxX(), 23);
    EXPECT_EQ(button->accessibilityName(), "LIVE");

    broadcasting->destination->setValue(std::nullopt);
    settle();
    expectHidden("after the stream");
}

TEST_F(TopBarLiveStreamTest, TooltipAndEnabledStateByDestinationAndWhetherTheUserMayStop)
{
    ASSERT_TRUE(join());
    struct Case {
        BroadcastDestination destination;
        bool mayStop;
        const char* tooltip;
    };
    for (const Case& c : {
             Case{BroadcastDestination::facebookLive, true, "End Facebook Live stream"},
             Case{BroadcastDestination::facebookLive, false,
                  "This meeting is being broadcast on Facebook Live"},
             Case{BroadcastDestination::workplace, true, "End Workplace live stream"},
             Case{BroadcastDestination::workplace, false, "This meeting is being broadcast on Workplace"},
         }) {
        SCOPED_TRACE(c.tooltip);
        broadcasting->mayStop = c.mayStop;
        broadcasting->destination->setValue(std::nullopt);
        auto top = showTopBar();
        ASSERT_TRUE(top);
        EXPECT_EQ(top->liveStreamButton()->tooltipText->value(), std::nullopt) << "no stream, no tooltip";
        broadcasting->destination->setValue(c.destination);
        settle();
        EXPECT_EQ(top->liveStreamButton()->tooltipText->value(), std::optional<std::string>(c.tooltip));
        EXPECT_EQ(top->liveStreamButton()->isEnabled(), c.mayStop);
        // What the bar knew when it was made stays, though the answer changes.
        broadcasting->mayStop = !c.mayStop;
        settle();
        EXPECT_EQ(top->liveStreamButton()->isEnabled(), c.mayStop);
    }
}

TEST_F(TopBarLiveStreamTest, AClickAsksForTheConfirmationOnlyWhileTheUserMayStopTheStream)
{
    ASSERT_TRUE(join());
    broadcasting->destination->setValue(BroadcastDestination::workplace);
    auto top = showTopBar();
    ASSERT_TRUE(top);
    settle();

    // Moderator status lost after the bar was made: the button still takes the click, which asks again.
    broadcasting->mayStop = false;
    click(top->liveStreamButton());
    EXPECT_FALSE(managers->stopBroadcasting->value());

    broadcasting->mayStop = true;
    click(top->liveStreamButton());
    EXPECT_TRUE(managers->stopBroadcasting->value());
    EXPECT_EQ(broadcasting->stops, 0) << "only the confirmation stops the stream";

    // A user who could not stop it when the bar was made has a disabled button: the click does nothing.
    managers->stopBroadcasting->setValue(false);
    broadcasting->mayStop = false;
    top = showTopBar();
    settle();
    broadcasting->mayStop = true;
    click(top->liveStreamButton());
    EXPECT_FALSE(managers->stopBroadcasting->value());
}

} // namespace
