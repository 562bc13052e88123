// The three stacks of the in-meeting top bar with the banners the meeting's rules post, painted: no text
// is cut, and the picture is left as "in-meeting-stacks.png" to be looked at.

#include "tests/app/notifications/MeetingListFixture.h"
#include "tests/app/support/ScreenCheck.h"

#include "app/notifications/NotificationStackViewController.h"
#include "app/notifications/NotificationsRegistrations.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

namespace notificationstest {
namespace {

using app::NotificationLocation;

// Puts three real stack controllers in one window over the fixture's container, which hands out
// the same notifier the meeting list posts to. The stacks are built in the constructor because a
// banner posted with notify() while nobody listens is lost, so they have to be up before the test
// posts.
class InMeetingStacksSnapshotTest : public MeetingListFixture {
protected:
    InMeetingStacksSnapshotTest()
    {
        app::registerNotificationsInterfaceFiles();
        window = kit::Window::make({{0, 0}, {1280, 420}}, kit::WindowStyleMask::titled);
        auto root = window->contentView();
        root->setWantsLayer(true);
        root->layer()->setBackgroundColor(kit::Color::fromBytes(22, 24, 28));
        // As the top bar places them: meeting information at the left, call controls in the middle,
        // the side bar's at the right.
        struct Place {
            NotificationLocation location;
            // Distance from the window's left edge. With the width of 360 set below, the stacks
            // cover 16 to 376, 460 to 820 and 904 to 1264, which leaves 84 between neighbours and
            // 16 at the right of the 1280 wide window.
            double leading;
        };
        for (const Place& place :
             {Place{NotificationLocation::meetingInfo, 16}, Place{NotificationLocation::callControl, 460},
              Place{NotificationLocation::sidebar, 904}}) {
            auto stack = std::make_shared<app::NotificationStackViewController>();
            stack->location = place.location;
            stack->setContainer(container);
            auto view = stack->view();
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            root->addSubview(view);
            // No height or bottom is fixed here, so a stack's height is left to its banners.
            kit::LayoutConstraint::activate({
                view->topAnchor().constraint(root->topAnchor(), 16),
                view->leadingAnchor().constraint(root->leadingAnchor(), place.leading),
                view->widthAnchor().constraint(360),
            });
            stacks.push_back(stack);
        }
        window->makeKeyAndOrderFront();
    }
    // Runs before the stacks are released and before the base fixture resets the application.
    ~InMeetingStacksSnapshotTest() override { window->close(); }

    std::shared_ptr<kit::Window> window;
    // In the order of the places above: 0 is meetingInfo, 1 is callControl, 2 is sidebar. The test
    // counts by these indexes.
    std::vector<std::shared_ptr<app::NotificationStackViewController>> stacks;
};

TEST_F(InMeetingStacksSnapshotTest, theTopBarsStacksShowTheMeetingsBanners)
{
    degradation->setSpeakerMuted(true); // a condition: waits for the call-control stack
    // Creates the list. Without this call nothing would turn the managers' events below into
    // banners.
    list();
    // Goes straight to the notifier and not through the list's rules; it is the one banner
    // expected in stack 0.
    notifier->notify(banner(std::nullopt, "Recording in progress", NotificationLocation::meetingInfo));
    auto frank = participant("Frank Foster", "frank");
    roster->participantJoined(frank);
    chat->received(std::make_shared<const clientcore::ChatMessage>(
        "frank", "Frank Foster", false, "Shall we start with the numbers?", foundation::WallTime{}));
    privateChat->received(frank, std::make_shared<const clientcore::ChatMessage>(
                                     "frank", "Frank Foster", false, "Psst", foundation::WallTime{}));
    mute->moderatorSetAudioMuted(true);
    media->mediaEvents.someMediaStreamsAreDown.trigger();
    clock.advance(300);
    window->contentView()->layoutSubtreeIfNeeded();

    EXPECT_EQ(stacks[0]->notificationViewControllers().size(), 1U);
    EXPECT_EQ(stacks[1]->notificationViewControllers().size(), 3U) << "speaker, moderator mute, network";
    EXPECT_EQ(stacks[2]->notificationViewControllers().size(), 3U) << "joined, chat, private message";
    apptest::checkScreen(window, "in-meeting-stacks");
}

} // namespace
} // namespace notificationstest
