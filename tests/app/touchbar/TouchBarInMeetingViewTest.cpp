/*
 * Tests the in-meeting touch bar against a container filled with fakes and a few real managers. A
 * fixture registers the services and builds bars from them; the tests then change service state
 * and check the buttons, or press buttons and check what reached the services. Some meeting facts
 * are read once, when the bar makes its items, so a test sets these before building the bar, while
 * others are followed live and may be changed afterwards.
 */
#include "app/touchbar/TouchBarInMeetingView.h"

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/inmeeting/InMeeting_Stage/InMeetingViewController.h"
#include "app/join/JoinFlowUIState.h"
#include "app/touchbar/MuteButtonAlpha.h"
#include "app/touchbar/TouchBarLeavePopover.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/RecordingManager.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/menus/MenuItem.h"
#include "tests/app/support/ContentShareFakes.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/RecordingAnalytics.h"
#include "tests/app/support/TouchBarStrip.h"
#include "tests/app/touchbar/TouchBarFakes.h"

#include <gtest/gtest.h>

namespace {

using app::JoinFlowUIState;
using kit::ControlStateValue;

// These strings must match the bar's own identifiers exactly, since items are looked up by them.
// The leave item has the same identifier whether it is a plain button or a popover.
const std::string kRecording = "com.corvananet.Zelk.InMeeting.Recording";
const std::string kGroup = "com.corvananet.Zelk.InMeeting.PrimaryControlGroup";
const std::string kLeave = "com.corvananet.Zelk.InMeeting.Leave";

// Returns an empty string for a button without an image, so a missing image fails the comparison
// instead of dereferencing null.
std::string imageName(const kit::Button& button)
{
    return button.image() ? button.image()->name() : std::string();
}

// A meeting container of settable services: a participant (not a moderator) in a meeting that offers
// sharing, the audio question answered, a moderator present, nothing muted, shared or recorded.
class TouchBarInMeetingViewTest : public ::testing::Test {
protected:
    // The providers capture this and return the fixture's own members, so the bar and the test
    // work on the same objects. The members are declared further down but are already initialised
    // when this body runs.
    TouchBarInMeetingViewTest()
    {
        // Must be set before a bar is made, because the bar keeps the answer it found then.
        session->meetingFeatures.contentSharing = true;
        auto& c = *container;
        c.registerService<clientcore::MuteManagerProtocol>([this](auto&) { return mute; });
        c.registerService<app::MuteControlUIManagerProtocol>([this](auto&) { return controls; });
        c.registerService<clientcore::ContentShareManagerProtocol>([this](auto&) { return share; });
        c.registerService<app::ContentShareUIManagerProtocol>([this](auto&) { return shareFlow; });
        c.registerService<clientcore::RecordingManagerProtocol>([this](auto&) { return recording; });
        c.registerService<app::LeaveMeetingUIManagerProtocol>([this](auto&) { return leave; });
        c.registerService<clientcore::MeetingSessionProtocol>([this](auto&) { return session; });
        c.registerService<app::JoinFlowUIManagerProtocol>([this](auto&) { return joinFlow; });
        c.registerService<clientcore::VideoAbsenceManagerProtocol>([this](auto&) { return absence; });
        c.registerService<basecore::Analytics>([this](auto&) { return analytics; });
        c.registerService<clientcore::MeetingJoinManagerProtocol>([this](auto&) { return join; });
    }

    // Asking for the items is what creates the buttons. Without it micButton() and its siblings
    // would still be null, and the tests dereference them.
    std::shared_ptr<app::TouchBarInMeetingView> makeBar()
    {
        auto bar = app::TouchBarInMeetingView::create(container);
        bar->items();
        return bar;
    }
    // Gives the group's items in display order: camera 0, microphone 1, share 2, leave 3. If the
    // bar has no such group the result is empty, so a caller's at(3) throws rather than reading
    // past the end.
    static std::vector<std::shared_ptr<kit::TouchBarItem>> groupItems(app::TouchBarInMeetingView& bar)
    {
        auto group = std::dynamic_pointer_cast<kit::GroupTouchBarItem>(bar.item(kGroup));
        return group ? group->groupTouchBar()->items() : std::vector<std::shared_ptr<kit::TouchBarItem>>{};
    }

    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    // Has to stay declared before recording, whose initialiser reads session->moderator; members
    // are initialised in declaration order.
    std::shared_ptr<apptest::FakeMeetingSession> session = std::make_shared<apptest::FakeMeetingSession>();
    std::shared_ptr<clientcore::MuteManager> mute =
        std::make_shared<clientcore::MuteManager>(false, false, nullptr, nullptr);
    std::shared_ptr<touchbartest::SettableMuteControls> controls =
        std::make_shared<touchbartest::SettableMuteControls>();
    std::shared_ptr<clientcore::ContentShareManager> share =
        std::make_shared<clientcore::ContentShareManager>(true, [] { return false; });
    std::shared_ptr<apptest::FakeContentShareUIManager> shareFlow =
        std::make_shared<apptest::FakeContentShareUIManager>();
    // Receives the session's own moderator property, so one setValue on it changes both the
    // session's role and whether recording is possible.
    std::shared_ptr<clientcore::RecordingManager> recording =
        std::make_shared<clientcore::RecordingManager>(true, session->moderator);
    std::shared_ptr<touchbartest::CountingLeave> leave = std::make_shared<touchbartest::CountingLeave>();
    std::shared_ptr<apptest::FakeJoinFlow> joinFlow = std::make_shared<apptest::FakeJoinFlow>();
    std::shared_ptr<touchbartest::SettableVideoAbsence> absence =
        std::make_shared<touchbartest::SettableVideoAbsence>();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> join =
        std::make_shared<apptest::FakeMeetingJoinManager>();
};

TEST_F(TouchBarInMeetingViewTest, recordingOnTheLeftThenTheCentredCameraMicrophoneShareAndLeave)
{
    // Calls create directly instead of makeBar(), which would already have asked for the items and
    // so hidden the lazy creation checked below.
    auto bar = app::TouchBarInMeetingView::create(container);
    EXPECT_EQ(bar->defaultItemIdentifiers(), (std::vector<kit::TouchBarItemIdentifier>{kRecording, kGroup}));
    EXPECT_EQ(bar->principalItemIdentifier(), kGroup);
    EXPECT_FALSE(bar->micButton()) << "nothing is made before the bar is asked";

    const auto items = bar->items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->identifier(), kRecording);
    const auto inGroup = groupItems(*bar);
    std::vector<std::string> order;
    for (const auto& item : inGroup)
        order.push_back(item->identifier());
    EXPECT_EQ(order, (std::vector<std::string>{"com.corvananet.Zelk.InMeeting.Camera",
                                               "com.corvananet.Zelk.InMeeting.Mic",
                                               "com.corvananet.Zelk.InMeeting.Share", kLeave}));
    ASSERT_EQ(inGroup.size(), 4u);
    // The item's view and the accessor must be one and the same button, or later tests that use
    // the accessors would be checking something not on the bar.
    EXPECT_EQ(inGroup[0]->view(), bar->cameraButton());
    EXPECT_EQ(inGroup[1]->view(), bar->micButton());
    EXPECT_EQ(imageName(*bar->shareButton()), "sharing");
    EXPECT_EQ(bar->item("com.corvananet.Zelk.InMeeting.Mic"), nullptr)
        << "the buttons live in the group only";

    // A participant's leave button is a plain pink button that starts the ordinary leave.
    EXPECT_FALSE(std::dynamic_pointer_cast<kit::PopoverTouchBarItem>(inGroup[3]));
    EXPECT_EQ(imageName(*bar->leaveButton()), "leave");
    EXPECT_EQ(bar->leaveButton()->bezelColor(), app::Colors::highlightPink());
    bar->leaveButton()->performClick();
    EXPECT_EQ(leave->attempts, 1);
    // The plain button goes through the leave UI manager alone. A request recorded by the join
    // manager would mean the meeting was left without that step.
    EXPECT_TRUE(join->leaveRequests.empty());
    // Not a moderator: the recording button is there but hidden.
    EXPECT_TRUE(bar->recordingButton()->isHidden());
    // The expected result is 5 here with the recording button hidden, and also 5 in the moderator
    // test where it is shown.
    EXPECT_EQ(touchbartest::renderStrip(*bar, "touchbar-in-meeting-participant"), 5);
}

TEST_F(TouchBarInMeetingViewTest, aModeratorsLeaveButtonOpensTheLeavePopoverAndRecordingShows)
{
    // Comes before makeBar() because the kind of leave item is fixed when the items are made.
    // Setting it later would still give the plain button.
    session->moderator->setValue(true);
    auto bar = makeBar();
    auto popover = std::dynamic_pointer_cast<kit::PopoverTouchBarItem>(groupItems(*bar).at(3));
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->identifier(), kLeave);
    // The leave button is the popover's collapsed form, so the same accessor works for moderators
    // and participants.
    EXPECT_EQ(popover->collapsedRepresentation(), bar->leaveButton());
    EXPECT_EQ(imageName(*bar->leaveButton()), "leave");
    EXPECT_EQ(bar->leaveButton()->bezelColor(), app::Colors::highlightPink());
    auto popoverBar = std::dynamic_pointer_cast<app::TouchBarLeavePopover>(popover->popoverTouchBar());
    ASSERT_TRUE(popoverBar);

    bar->leaveButton()->performClick();
    EXPECT_TRUE(popover->isPopoverShown());
    EXPECT_EQ(leave->attempts, 0) << "the popover asks, the ordinary leave is not started";
    // The popover's own "Leave" goes to the meeting's join manager with this meeting's session.
    auto choices = std::dynamic_pointer_cast<kit::GroupTouchBarItem>(popoverBar->items().at(0))
                       ->groupTouchBar()
                       ->items();
    // Index 2 is "Leave"; the two choices that end the meeting come before it.
    std::dynamic_pointer_cast<kit::Button>(choices.at(2)->view())->performClick();
    ASSERT_EQ(join->leaveRequests.size(), 1u);
    EXPECT_EQ(join->leaveRequests[0].session, session);
    // Choosing "Leave" doesn't close the popover, so the test dismisses it before checking that it
    // is gone.
    popoverBar->dismiss();
    EXPECT_FALSE(popover->isPopoverShown());

    EXPECT_FALSE(bar->recordingButton()->isHidden());
    EXPECT_EQ(touchbartest::renderStrip(*bar, "touchbar-in-meeting-moderator"), 5);
}

TEST_F(TouchBarInMeetingViewTest, recordingFollowsTheMeetingAndTheModeratorDecisionIsTakenOnce)
{
    auto bar = makeBar();
    auto& button = *bar->recordingButton();
    EXPECT_EQ(imageName(button), "start_recording");
    EXPECT_EQ(button.alternateImage()->name(), std::string("stop_recording"));
    EXPECT_EQ(button.buttonType(), kit::ButtonType::toggle);
    // The bar is made while the user is a participant, which fixes the leave item as a plain
    // button for the rest of this test.
    EXPECT_TRUE(button.isHidden());

    // Promoted: recording becomes possible and the button shows, off; the leave button stays plain.
    session->moderator->setValue(true);
    EXPECT_FALSE(button.isHidden());
    EXPECT_EQ(button.state(), ControlStateValue::off);
    EXPECT_FALSE(std::dynamic_pointer_cast<kit::PopoverTouchBarItem>(groupItems(*bar).at(3)));

    button.performClick();
    EXPECT_TRUE(recording->recording()->value());
    EXPECT_EQ(button.state(), ControlStateValue::on);
    // Changes the state without a button press, so the button can only turn off by following the
    // recording property.
    recording->serviceRecording(false); // stopped elsewhere
    EXPECT_EQ(button.state(), ControlStateValue::off);

    // A press the meeting refuses leaves the button showing the meeting's state, not the press.
    session->moderator->setValue(false);
    // The button is a toggle and was off before this press. Expecting off afterwards, with
    // recording still false, shows that its state comes from the recording manager.
    button.performClick();
    EXPECT_FALSE(recording->recording()->value());
    EXPECT_EQ(button.state(), ControlStateValue::off);
    EXPECT_TRUE(button.isHidden());
}

TEST_F(TouchBarInMeetingViewTest, cameraAndMicrophoneShowTheirMutedLooksDimmingAndClicks)
{
    auto bar = makeBar();
    auto& mic = *bar->micButton();
    auto& camera = *bar->cameraButton();
    EXPECT_EQ(imageName(mic), "mic_white");
    EXPECT_EQ(imageName(camera), "camera_white");

    mute->setLocalAudioMuted(true);
    EXPECT_EQ(imageName(mic), "mic_off");
    // Local mute is cleared first so that the next check depends on the always-muted flag alone.
    // Either one is enough to show mic_off.
    mute->setLocalAudioMuted(false);
    controls->audioAlwaysMuted->setValue(true);
    EXPECT_EQ(imageName(mic), "mic_off") << "a microphone that must always show muted";
    mute->setLocalVideoMuted(true);
    EXPECT_EQ(imageName(camera), "camera_off");
    mute->setLocalVideoMuted(false);
    EXPECT_EQ(imageName(camera), "camera_white");
    // Local video was just unmuted, so camera_off here can come only from this flag.
    controls->cameraAlwaysMuted->setValue(true);
    EXPECT_EQ(imageName(camera), "camera_off");

    // One combination of the two flags and the opacity expected from it. Disabled takes
    // precedence: with enabled false the result is 0.8 whatever pseudoDisabled says, and 0.6 needs
    // an enabled control that is pseudo-disabled.
    struct Row {
        bool enabled, pseudoDisabled;
        double alpha;
    };
    for (const Row row :
         {Row{true, false, 1.0}, Row{true, true, 0.6}, Row{false, false, 0.8}, Row{false, true, 0.8}}) {
        SCOPED_TRACE(testing::Message()
                     << "enabled " << row.enabled << ", pseudo-disabled " << row.pseudoDisabled);
        controls->audioEnabled->setValue(row.enabled);
        controls->audioPseudo->setValue(row.pseudoDisabled);
        controls->videoEnabled->setValue(row.enabled);
        controls->videoPseudo->setValue(row.pseudoDisabled);
        // Checks the shared function as well as both buttons, so a failure tells whether the rule
        // or a button's link to it is wrong.
        EXPECT_DOUBLE_EQ(app::muteButtonAlpha(row.enabled, row.pseudoDisabled), row.alpha);
        EXPECT_DOUBLE_EQ(mic.alphaValue(), row.alpha);
        EXPECT_DOUBLE_EQ(camera.alphaValue(), row.alpha);
        // A pseudo-disabled control looks dimmed but still accepts presses; isEnabled() follows
        // the enabled flag alone.
        EXPECT_EQ(mic.isEnabled(), row.enabled);
        EXPECT_EQ(camera.isEnabled(), row.enabled);
    }

    // The last row left both controls disabled, so they are enabled again before the clicks.
    controls->audioEnabled->setValue(true);
    controls->videoEnabled->setValue(true);
    // One click against two: with unequal numbers, crossed microphone and camera handlers would
    // show up in the counts.
    mic.performClick();
    camera.performClick();
    camera.performClick();
    EXPECT_EQ(controls->audioClicks, 1);
    EXPECT_EQ(controls->videoClicks, 2);
}

TEST_F(TouchBarInMeetingViewTest, shareIsAllowedOnceTheAudioIsSettledWithAModeratorWhereTheMeetingOffersIt)
{
    auto bar = makeBar();
    auto& button = *bar->shareButton();
    for (auto state :
         {JoinFlowUIState::waitingForDelay, JoinFlowUIState::audioSelection, JoinFlowUIState::phoneSelection,
          JoinFlowUIState::confirming, JoinFlowUIState::continueWithNoAudio, JoinFlowUIState::done,
          JoinFlowUIState::pairingRoomSystem}) {
        // Of the states tried only confirming and done count as settled. Even continueWithNoAudio
        // keeps sharing disabled.
        const bool settled = state == JoinFlowUIState::confirming || state == JoinFlowUIState::done;
        SCOPED_TRACE(static_cast<int>(state));
        joinFlow->flowState->setValue(state);
        // Each state is tried with a moderator and then without, on the same bar, so the button
        // has to react to either property changing.
        absence->noModeratorFlag->setValue(false);
        EXPECT_EQ(button.isEnabled(), settled);
        absence->noModeratorFlag->setValue(true);
        EXPECT_FALSE(button.isEnabled()) << "no moderator";
    }

    // Sharing switched off when the bar was made stays off for the bar's whole life, and the reverse.
    absence->noModeratorFlag->setValue(false);
    // The loop ended in pairingRoomSystem with no moderator. Both must be reset, or the button
    // would be disabled for a reason that has nothing to do with the feature switch.
    joinFlow->flowState->setValue(JoinFlowUIState::done);
    session->meetingFeatures.contentSharing = false;
    EXPECT_TRUE(button.isEnabled());
    auto withoutSharing = makeBar();
    session->meetingFeatures.contentSharing = true;
    // Moves from one settled state to another to make the bar work out its answer again. With
    // sharing now offered and a moderator present, a bar that reread the feature here would enable
    // the button.
    joinFlow->flowState->setValue(JoinFlowUIState::confirming);
    EXPECT_FALSE(withoutSharing->shareButton()->isEnabled());
}

TEST_F(TouchBarInMeetingViewTest, sharePressedStopsTheShareOrOpensThePickerUnlessItIsOpen)
{
    auto bar = makeBar();
    auto& button = *bar->shareButton();
    EXPECT_EQ(button.bezelColor(), kit::Color::controlColor());

    button.performClick();
    EXPECT_EQ(shareFlow->calls, std::vector<std::string>{"startContentSelectionFlow"});
    // The event carries its source, so starting from the touch bar can be told apart in the
    // analytics.
    EXPECT_EQ(analytics->events,
              std::vector<std::string>{"screenShareFlowStarted screenshare_flow_started_source=touchbar"});

    // The picker is open and nothing is shared: the press does nothing.
    shareFlow->selectingFlag->setValue(true);
    button.performClick();
    EXPECT_EQ(shareFlow->calls.size(), 1u);
    EXPECT_EQ(analytics->events.size(), 1u);

    // Sharing, even with the picker open: the press stops it. The bezel is pink exactly meanwhile.
    share->share(clientcore::ShareableScreen{0, "Screen 1"}, false);
    EXPECT_EQ(button.bezelColor(), app::Colors::highlightPink());
    // The picker flag is still true, so the sharing state must be tested before it; the other way
    // round, this press would be ignored.
    button.performClick();
    EXPECT_FALSE(share->isSharingAnything()->value());
    EXPECT_EQ(analytics->events.back(), "screenShareStopped screenshare_stopped_source=touchbar");
    // Still the single call from the first press: stopping goes to the share manager and doesn't
    // start another selection.
    EXPECT_EQ(shareFlow->calls.size(), 1u);
    EXPECT_EQ(button.bezelColor(), kit::Color::controlColor());
}

TEST_F(TouchBarInMeetingViewTest, theMeetingRootAndTheStageOfferTheBarOfTheirMeetingContainer)
{
    auto root = std::make_shared<app::InMeetingRootViewController>();
    auto stage = std::make_shared<app::InMeetingViewController>();
    EXPECT_EQ(root->makeTouchBar(), nullptr) << "no container yet: no bar, no crash";
    EXPECT_EQ(stage->makeTouchBar(), nullptr);
    // Both controllers are handled through their Responder base, so the same checks run for each.
    // The shared pointers above keep them alive while raw pointers are used.
    for (kit::Responder* responder :
         {static_cast<kit::Responder*>(root.get()), static_cast<kit::Responder*>(stage.get())}) {
        auto controller = dynamic_cast<app::ContainerPassingViewController*>(responder);
        // The container must be set before the bar is requested, since makeTouchBar() returns null
        // without one.
        controller->setContainer(container);
        auto bar = std::dynamic_pointer_cast<app::TouchBarInMeetingView>(
            kit::TouchBar::forResponderChain(responder));
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->container(), container);
        // The bar and its model must hold the same container; otherwise the buttons could show one
        // meeting and act on another.
        EXPECT_EQ(bar->model()->container(), container);
        EXPECT_EQ(bar->principalItemIdentifier(), kGroup);
    }
}

} // namespace
