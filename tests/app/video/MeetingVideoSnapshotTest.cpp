/*
 * Joins a simulated meeting, puts its main video view in a window and checks both the view tree
 * and the rendered screen. Each test selects layouts through the layout manager, lets video run on
 * the test clock, then looks at the view controller the host has switched to. The tile checks come
 * before the screen comparison, so a missing picture or name is reported by itself.
 */
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "app/video/Video/InMeetingZivuvoActivePresence.h"
#include "app/video/Video/InMeetingZivuvoConstantPresence.h"
#include "app/video/Video/InMeetingZivuvoMainVideo.h"
#include "app/video/Video/VideoTileOverlays.h"
#include "app/video/Video/VideoView.h"
#include "app/video/VideoRegistrations.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "tests/app/support/ScreenCheck.h"
#include "tests/app/support/VideoFakes.h"
#include "tests/app/video/MeetingCore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace app;

namespace {

// The 25-participant meeting of the default world, its video in a 1280 x 720 window.
class MeetingVideoSnapshotTest : public testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests can use the
    // container, layout and host without checking them.
    void SetUp() override
    {
        meeting = std::make_shared<videotest::MeetingCore>(
            [](const std::shared_ptr<basecore::Container>& container) {
                // What the app container gives the layout manager in the program.
                if (!container->resolve<basecore::Analytics>()) {
                    container->registerService<basecore::Analytics>([](basecore::Resolver&) {
                        return std::make_shared<videotest::RecordingAnalytics>();
                    });
                    container->registerService<basecore::UserDefaultsProtocol>([](basecore::Resolver&) {
                        return basecore::DefaultsStore::forSuite("com.corvananet.Zelk.snapshots");
                    });
                }
                registerVideoMeetingServices(*container, nullptr);
            });
        // Has to come before the join, since the meeting container is filled through this delegate
        // and the layout manager is resolved from it below.
        meeting->joinManager->setMeetingContainerDelegate(meeting);
        ASSERT_TRUE(meeting->join(clock, "400500600"));
        container = meeting->joinManager->currentMeetingContainer();
        ASSERT_TRUE(container);
        layout = container->resolveRequired<InMeetingLayoutUIManagerProtocol>();
        window = kit::Window::make({{0, 0}, {1280, 720}});
        host = std::make_shared<InMeetingZivuvoMainVideoViewController>();
        host->setContainer(container);
        host->view()->setFrame({{0, 0}, {1280, 720}});
        host->view()->setAutoresizingMask(kit::viewWidthSizable | kit::viewHeightSizable);
        window->setContentView(host->view());
    }

    // Frames arrive as the clock advances, and layout runs last so that tiles added or moved by
    // that work have their final place before a test looks at them.
    void runVideo(int milliseconds)
    {
        clock.advance(milliseconds);
        clock.runUntilIdle();
        window->layoutIfNeeded();
    }

    foundation::TestClock clock;
    std::shared_ptr<videotest::MeetingCore> meeting;
    std::shared_ptr<basecore::Container> container;
    std::shared_ptr<InMeetingLayoutUIManagerProtocol> layout;
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<InMeetingZivuvoMainVideoViewController> host;
};

} // namespace

TEST_F(MeetingVideoSnapshotTest, GalleryShowsNineParticipantsWithTheirPicturesAndNames)
{
    layout->selectVideoLayout(InMeetingVideoLayout::constantPresence);
    runVideo(1000);
    auto gallery = std::dynamic_pointer_cast<InMeetingZivuvoConstantPresenceViewController>(
        host->currentViewController());
    // The cast gives null if the host shows some other controller, so this also checks that the
    // gallery was chosen.
    ASSERT_TRUE(gallery);

    // A set drops repeated names: nine tiles with two showing the same participant would leave
    // eight.
    std::set<std::string> names;
    for (const auto& tile : gallery->videos()) {
        ASSERT_TRUE(tile->superview()) << "nine streams: every tile is in its row";
        // One second has been run, so five frames is a low bound that tells running video from a
        // single still picture.
        EXPECT_GE(tile->videoView()->framesShown(), 5u) << "the streams' pictures arrive at their frame rate";
        ASSERT_TRUE(tile->labelViews());
        names.insert(tile->labelViews()->nameField()->stringValue());
    }
    EXPECT_EQ(names.size(), 9u) << "nine different participants";
    // A single tile without a name would still count as one of the nine, so the empty name is
    // ruled out separately.
    EXPECT_EQ(names.count(""), 0u);
    apptest::checkScreen(window, "meeting-400500600-gallery");
}

TEST_F(MeetingVideoSnapshotTest, ActiveSpeakerShowsTheSpeakerLargeAndFiveTilesBelow)
{
    // Someone shares in this meeting; beside content the continuous layout would be the filmstrip.
    layout->selectContentLayout(InMeetingContentLayout::peopleOnly);
    layout->selectVideoLayout(InMeetingVideoLayout::continuousPresence);
    runVideo(1000);
    // Confirms that the layout asked for was kept and not turned into the filmstrip.
    EXPECT_EQ(layout->currentVideoLayout()->value(), InMeetingVideoLayout::continuousPresence);
    auto speaker =
        std::dynamic_pointer_cast<InMeetingZivuvoActivePresenceViewController>(host->currentViewController());
    ASSERT_TRUE(speaker);
    EXPECT_GE(speaker->activeSpeaker()->framesShown(), 5u);
    for (const auto& tile : speaker->filmstrips()) {
        EXPECT_FALSE(tile->isHidden());
        EXPECT_GE(tile->framesShown(), 5u);
    }
    apptest::checkScreen(window, "meeting-400500600-active-speaker");

    // The controller found above is kept and examined again: its tiles must be hidden after the
    // switch, not merely be absent from a new controller.
    layout->selectVideoLayout(InMeetingVideoLayout::currentSpeaker);
    runVideo(200);
    for (const auto& tile : speaker->filmstrips())
        EXPECT_TRUE(tile->isHidden()) << "the speaker alone";
}
