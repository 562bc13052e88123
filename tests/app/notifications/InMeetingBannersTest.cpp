// The in-meeting banner rules: what each trigger shows and where, silent entry, the entering banner
// turning into the joined one, chat texts, the condition banners' buttons, the network and device
// banners' withdrawal, and the smart-meeting list.

#include "tests/app/notifications/MeetingListFixture.h"

#include "app/notifications/SmartMeetingNotificationList.h"
#include "app/services/AppPanelUIManagerProtocol.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/MuteControlManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/MotionAnimation.h"

#include <gtest/gtest.h>

#include <functional>

namespace notificationstest {
namespace {

using app::ContextualLocation;
using app::NotificationLocation;
using app::UserNotification;

// Gives an empty string for a banner without an icon, so tables can write "" for "no icon".
std::string iconName(const std::shared_ptr<UserNotification>& n)
{
    auto icon = n->icon->value();
    return icon ? icon->name() : std::string();
}

// Empty both when there is no button and when the button has no text; a test that needs to tell
// these apart has to look at buttonAction itself.
std::optional<std::string> buttonText(const std::shared_ptr<UserNotification>& n)
{
    auto button = n->buttonAction->value();
    return button ? button->text : std::nullopt;
}

class InMeetingBannersTest : public MeetingListFixture {};

// The rows share one fixture and run in order, so a row may depend on the state an earlier one
// left behind.
TEST_F(InMeetingBannersTest, eachTriggerPostsItsBannerInItsPlace)
{
    auto frank = participant("Frank Foster", "frank");
    // An empty secondary or anchor means the banner must have none, and an empty icon string means
    // no icon. The timeout is in seconds.
    struct Case {
        const char* what;
        std::function<void()> trigger;
        NotificationLocation location;
        std::optional<int> timeout;
        std::string primary;
        std::optional<std::string> secondary;
        std::string icon;
        std::optional<ContextualLocation> anchor;
    };
    using L = NotificationLocation;
    using A = ContextualLocation;
    // Do not reorder freely: Frank has to join before he can be pinned or leave, each "unmuted"
    // row undoes the "muted" row before it, and the rows for Frank's pin start from the user's own
    // pin.
    const std::vector<Case> cases = {
        {"join", [&] { roster->participantJoined(frank); }, L::sidebar, 3, "Frank Foster", "Joined the call",
         "", std::nullopt},
        {"muted audio", [&] { mute->moderatorSetAudioMuted(true); }, L::callControl, 6,
         "Your microphone has been muted by the moderator", std::nullopt, "mic_off", A::audioControlButton},
        {"unmuted audio", [&] { mute->moderatorSetAudioMuted(false); }, L::callControl, 6,
         "Your microphone has been unmuted by the moderator", std::nullopt, "mic", A::audioControlButton},
        {"muted video", [&] { mute->moderatorSetVideoMuted(true); }, L::callControl, 6,
         "Your video has been muted by the moderator", std::nullopt, "camera_off", A::videoControlButton},
        {"unmuted video", [&] { mute->moderatorSetVideoMuted(false); }, L::callControl, 6,
         "Your video has been unmuted by the moderator", std::nullopt, "camera", A::videoControlButton},
        {"audio on entry", [&] { delay->delayEvents.audioMuteOnEntryDefault.trigger(); }, L::callControl, 6,
         "This meeting is set to mute audio by default", std::nullopt, "mic_off", std::nullopt},
        {"video on entry", [&] { delay->delayEvents.videoMuteOnEntryDefault.trigger(); }, L::callControl, 6,
         "This meeting is set to mute video by default", std::nullopt, "camera_off", std::nullopt},
        {"receiving", [&] { receiveReady->readyEvents.startedReceivingSharing.trigger(); }, L::callControl, 3,
         "You have started receiving screen share", std::nullopt, "", A::screenShareControlButton},
        {"not receiving", [&] { receiveReady->readyEvents.stoppedReceivingSharing.trigger(); },
         L::callControl, 3, "You have stopped receiving screen share", std::nullopt, "",
         A::screenShareControlButton},
        {"speaking while muted", [&] { degradation->reportSpeakingWhileMuted(); }, L::callControl, 6,
         "Are you trying to talk? You are muted.", std::nullopt, "mic_off", A::audioControlButton},
        {"echo silenced", [&] { joinFlow->flowEvents.silenceHowling.trigger(); }, L::callControl, 3,
         "We have disconnected your computer audio because you were causing echo", std::nullopt, "",
         A::audioControlButton},
        {"other mixer", [&] { layout->setConnectedToMixer(true); }, L::callControl, 3,
         "Layout controls are currently not available.", std::nullopt, "notification_exclamation_grey",
         std::nullopt},
        {"own mixer again", [&] { layout->setConnectedToMixer(false); }, L::callControl, 3,
         "Layout controls have been restored.", std::nullopt, "", std::nullopt},
        {"layout pushed", [&] { layout->moderatorPushed(clientcore::ServerLayout::constantPresence, false); },
         L::callControl, 6, "Your video layout has been changed to Gallery View by the moderator",
         std::nullopt, "", std::nullopt},
        {"layout pushed to all",
         [&] { layout->moderatorPushed(clientcore::ServerLayout::currentSpeaker, true); }, L::callControl, 6,
         "Speaker View layout has been applied for all participants", std::nullopt, "", std::nullopt},
        {"broadcast by another",
         [&] {
             // The second value tells whose broadcast it is: with false the text speaks of "This
             // meeting", with true, as in the next row, of "Your broadcast".
             broadcasting->broadcastEvents.broadcastStarted.trigger(
                 {app::BroadcastDestination::workplace, false});
         },
         L::callControl, 3, "This meeting is being broadcast on Workplace", std::nullopt, "", std::nullopt},
        {"own broadcast stopped",
         [&] {
             broadcasting->broadcastEvents.broadcastStopped.trigger(
                 {app::BroadcastDestination::facebookLive, true});
         },
         L::callControl, 3, "Your broadcast to Facebook Live has stopped", std::nullopt, "", std::nullopt},
        {"self pinned", [&] { pinning->togglePin(self); }, L::callControl, 6,
         "Your video has been pinned for all participants", std::nullopt, "roster_pin_outline", std::nullopt},
        {"other pinned (self unpinned first)", [&] { pinning->togglePin(frank); }, L::callControl, 6,
         "Frank Foster's video has been pinned for all participants", std::nullopt, "roster_pin_outline",
         std::nullopt},
        {"other unpinned", [&] { pinning->togglePin(frank); }, L::callControl, 6,
         "Frank Foster's video is no longer pinned", std::nullopt, "roster_pin_outline", std::nullopt},
        {"leave", [&] { roster->participantLeft("frank"); }, L::sidebar, 3, "Frank Foster", "Left the call",
         "", std::nullopt},
    };
    // Called for its effect: the list has to be listening before the first trigger fires.
    list();
    for (const auto& c : cases) {
        // Without this a row that posts nothing would be checked against the previous row's
        // banner.
        posted.clear();
        c.trigger();
        ASSERT_FALSE(posted.empty()) << c.what;
        // The last banner is the one checked, because a trigger may post more than one: pinning
        // Frank while the user is pinned unpins the user first.
        const auto& n = posted.back();
        EXPECT_EQ(n->location, c.location) << c.what;
        EXPECT_EQ(n->timeout->value(), c.timeout) << c.what;
        EXPECT_EQ(n->primaryText->value(), c.primary) << c.what;
        EXPECT_EQ(n->secondaryText->value(), c.secondary) << c.what;
        EXPECT_EQ(iconName(n), c.icon) << c.what;
        EXPECT_EQ(n->contextualLocation->value(), c.anchor) << c.what;
    }

    // A filmstrip pushed, to the user or by the user, is not told.
    posted.clear();
    // The same two calls with other layouts post banners in the table above, so the silence comes
    // from the layout and not from the push.
    layout->moderatorPushed(clientcore::ServerLayout::filmstrip, false);
    layout->moderatorPushed(clientcore::ServerLayout::filmstrip, true);
    EXPECT_TRUE(posted.empty());
}

// With silent entry on, nobody's coming or going is told, while banners about the user's own state
// still appear.
TEST_F(InMeetingBannersTest, silentEntryDropsOnlyTheRosterBanners)
{
    liveState->setSilentParticipantEntry(true);
    // Turned on so that the entering banner would be due as well; its absence is then down to
    // silent entry.
    session->meetingFeatures.enhancedPresenceSecurity = true;
    list();
    roster->setEnteringMS(2000);
    roster->participantJoined(participant("Grace Green", "grace"));
    // Runs to the end of the 2000 ms of entering, the moment at which a joined banner would be
    // due.
    clock.advance(2000);
    roster->participantLeft("grace");
    EXPECT_TRUE(posted.empty()) << "no entering, joined or left banner";
    // The counter-check: a banner still gets through, so the list is alive and the silence above
    // was a choice.
    mute->moderatorSetAudioMuted(true);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->primaryText->value(), "Your microphone has been muted by the moderator");
}

// The spinner banner of a participant being admitted turns into the joined banner in place. A stack lets
// a banner go when its time is up; here the test drops the collected banner at that moment, and plays
// the end of the icon's animation as the banner view would.
TEST_F(InMeetingBannersTest, anAdmittedParticipantsSpinnerTurnsIntoTheJoinedBanner)
{
    // One newcomer per case. The admission time is set against the spinner banner's 10 seconds:
    // 4000 ms ends within them, 14000 ms after them.
    struct Case {
        const char* name;
        bool enhancedPresence;
        int admissionMS;
        // The secondary texts of the banners posted for the newcomer, in order, as they read at the end.
        std::vector<std::string> posted;
    };
    // Ann's spinner is still up at 4000 ms and is rewritten, which leaves one banner. Sam's has
    // timed out at 10000 ms, so a second banner is posted at 14000 ms. Pat gets no spinner, just
    // the joined banner.
    const std::vector<Case> cases = {
        {"Ann Admitted", true, 4000, {"Joined the call"}},
        {"Sam Slow", true, 14000, {"Is joining the call", "Joined the call"}},
        {"Pat Plain", false, 4000, {"Joined the call"}},
    };
    list();
    for (const auto& c : cases) {
        // The session's feature and the roster's announcement are switched together; the spinner
        // is expected when both are on.
        session->meetingFeatures.enhancedPresenceSecurity = c.enhancedPresence;
        roster->setAnnouncesAdmission(c.enhancedPresence);
        posted.clear();
        // The name doubles as the identifier, which is why c.name can be looked up among the
        // entering participants below.
        auto newcomer = participant(c.name, c.name);
        roster->participantJoined(newcomer, c.admissionMS);
        // Holds the banners themselves, not their texts. The texts are read after the admission,
        // so a banner rewritten in place reads "Joined the call".
        std::vector<std::shared_ptr<UserNotification>> seen = posted;
        if (c.admissionMS > 10000) {
            clock.advance(10000);
            posted.clear(); // the spinner banner's time is up: its stack lets it go
            // Both vectors own the banner, so both must let go of it; a copy left in either would
            // keep it alive past its time.
            seen.clear();
            // For Sam these are the remaining 4000 ms of his 14000.
            clock.advance(c.admissionMS - 10000);
        } else {
            clock.advance(c.admissionMS);
        }
        // Compared by pointer: a banner that was turned in place is already in seen and must not
        // count twice.
        for (const auto& n : posted)
            if (std::find(seen.begin(), seen.end(), n) == seen.end())
                seen.push_back(n);
        std::vector<std::string> texts;
        for (const auto& n : seen) {
            EXPECT_EQ(n->primaryText->value(), c.name);
            texts.push_back(n->secondaryText->value().value_or(""));
        }
        // That banner was released above and can no longer be read, so its text is put back by
        // hand in first place.
        if (c.admissionMS > 10000)
            texts.insert(texts.begin(), "Is joining the call"); // the one that timed out
        EXPECT_EQ(texts, c.posted) << c.name;
        // The check bites for Sam alone. For the 4000 ms cases the second half of the condition
        // makes it true, as their banners are still held and may still count as entering.
        EXPECT_TRUE(std::find(list()->currentlyEnteringParticipants().begin(),
                              list()->currentlyEnteringParticipants().end(),
                              c.name) == list()->currentlyEnteringParticipants().end() ||
                    c.admissionMS <= 10000)
            << c.name << ": forgotten once its banner has gone";
    }
}

// Follows two overlapping admissions on one clock: Frank is in at 4000 ms, Grace at 6000 ms. The
// joined banner's 3 seconds begin when its icon animation ends, not when the participant is in.
TEST_F(InMeetingBannersTest, theJoinedBannerStaysWhileItsIconSpringsAndTimesOutThreeSecondsLater)
{
    session->meetingFeatures.enhancedPresenceSecurity = true;
    roster->setAnnouncesAdmission(true);
    list();
    // Two admitted at once: each keeps its own observation, so each banner turns on its own.
    auto frank = participant("Frank Foster", "frank");
    auto grace = participant("Grace Green", "grace");
    roster->participantJoined(frank, 4000);
    roster->participantJoined(grace, 6000);
    ASSERT_EQ(posted.size(), 2u);
    // Kept in join order, so that either banner can be checked on its own while the other changes.
    auto frankBanner = posted[0], graceBanner = posted[1];
    EXPECT_EQ(iconName(frankBanner), "spinner_animation");
    EXPECT_EQ(frankBanner->timeout->value(), 10);
    // The list holds identifiers in the order of joining, not display names.
    EXPECT_EQ(list()->currentlyEnteringParticipants(), (std::vector<std::string>{"frank", "grace"}));

    // Frank's admission ends now. His icon and text change, yet participantIsEntering stays true,
    // because the icon has still to play.
    clock.advance(4000);
    EXPECT_EQ(iconName(frankBanner), "loader_complete");
    EXPECT_EQ(frankBanner->secondaryText->value(), "Joined the call");
    EXPECT_TRUE(frankBanner->participantIsEntering->value());
    EXPECT_EQ(graceBanner->secondaryText->value(), "Is joining the call");
    EXPECT_EQ(posted.size(), 2u) << "Frank's entered event shows no second banner";

    // At 6000 ms Grace's banner turns too; still two banners in total, so neither admission posted
    // a new one.
    clock.advance(2000);
    EXPECT_EQ(graceBanner->secondaryText->value(), "Joined the call");
    EXPECT_EQ(posted.size(), 2u);
    // Once a banner has turned, the list must have dropped its observation of the participant; a
    // count above 0 would mean that it still listens.
    EXPECT_EQ(frank->isEntering()->subscriberCount(), 0u);
    EXPECT_EQ(grace->isEntering()->subscriberCount(), 0u);

    ASSERT_TRUE(frankBanner->animation && frankBanner->animation->completionBlock);
    // Nothing draws the banner in this test, so the end of the animation has to be reported by
    // hand. From here the 3 seconds run.
    frankBanner->animation->completionBlock(true);
    // One millisecond short of the 3 seconds, to pin down the exact moment of the change.
    clock.advance(2999);
    EXPECT_TRUE(frankBanner->participantIsEntering->value());
    clock.advance(1);
    EXPECT_FALSE(frankBanner->participantIsEntering->value());
    // Grace stays listed because her animation was never reported as finished, however long ago
    // she was admitted.
    EXPECT_EQ(list()->currentlyEnteringParticipants(), std::vector<std::string>{"grace"});
}

// While the user shares content, a banner must not give away who wrote or what, so it shrinks to a
// count or to "Private message".
TEST_F(InMeetingBannersTest, chatBannersHideTheMessageWhileSharingAndNeverTellOwnMessages)
{
    list();
    auto iris = participant("Iris Ito", "iris");
    roster->participantJoined(iris);
    auto message = [](bool bySelf) {
        return std::make_shared<const clientcore::ChatMessage>("iris", "Iris Ito", bySelf, "Lunch?",
                                                               foundation::WallTime{});
    };
    struct Case {
        bool sharing;
        int unread;
        std::string primary;
        std::optional<std::string> secondary;
    };
    // The cases run in order on one chat: sharing begins with the second and is not stopped before
    // the third. The counts 1 and 5 cover the singular and the plural text.
    for (const Case& c : {Case{false, 1, "Iris Ito", "Lunch?"}, Case{true, 1, "1 Message", std::nullopt},
                          Case{true, 5, "5 Messages", std::nullopt}}) {
        if (c.sharing)
            contentShare->share(clientcore::ShareableScreen{0, "Screen"}, false);
        // Resets the count left by the case before; otherwise the third case would start above 0
        // and its text would show more than 5.
        chat->clearUnread();
        for (int i = 0; i < c.unread; ++i) {
            // Cleared before every message, so what remains is the banner of the last one, which
            // carries the full count.
            posted.clear();
            chat->received(message(false));
        }
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0]->primaryText->value(), c.primary);
        EXPECT_EQ(posted[0]->secondaryText->value(), c.secondary);
        EXPECT_EQ(iconName(posted[0]), "notification_chat_grey");
        EXPECT_FALSE(posted[0]->buttonAction->value());
        EXPECT_TRUE(posted[0]->wholeNotificationAction->value()) << "clicking the banner opens the chat";
    }

    // Private messages, sharing still on, then off.
    posted.clear();
    // Sharing is still on from the loop, so neither the sender nor the message may appear.
    privateChat->received(iris, message(false));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->primaryText->value(), "Private message");
    EXPECT_FALSE(posted[0]->secondaryText->value());
    // With sharing off the sender is named, but the secondary text still says "Private message"
    // and not "Lunch?".
    contentShare->stopSharing();
    posted.clear();
    privateChat->received(iris, message(false));
    ASSERT_EQ(posted.size(), 1u);
    const auto reply = posted[0];
    EXPECT_EQ(reply->primaryText->value(), "Message from Iris Ito");
    EXPECT_EQ(reply->secondaryText->value(), "Private message");
    EXPECT_TRUE(reply->showActionButtonOnHover->value());
    EXPECT_EQ(buttonText(reply), "REPLY");
    // Replying takes three steps: the chat is switched to direct messages, the conversation with
    // the sender is opened, and the side panel shows the chat. The first two must come in this
    // order.
    reply->buttonAction->value()->action();
    EXPECT_EQ(chatUI->calls,
              (std::vector<std::string>{"chat: direct messages", "chat: conversation with Iris Ito"}));
    EXPECT_EQ(*panelCalls, std::vector<std::string>{"side panel: chat"});

    posted.clear();
    // Both kinds are sent with sharing off, the state in which another person's message would be
    // shown most openly.
    chat->received(message(true));
    privateChat->received(iris, message(true));
    EXPECT_TRUE(posted.empty()) << "own messages";
}

// Condition banners have no timeout of their own. They last as long as the condition does and are
// withdrawn by setting their timeout to 0.
TEST_F(InMeetingBannersTest, conditionBannersWaitForTheirStackAndTheirButtonsDoWhatTheySay)
{
    // Set before the list is first asked for: a condition that already holds at that point must be
    // shown too, not just a later change.
    degradation->setSpeakerMuted(true);
    list();
    EXPECT_TRUE(persistent(NotificationLocation::callControl).empty()) << "posted on the next turn";
    // Lets the deferred posting happen. The same step is needed after each new condition below
    // before its banner can be found.
    clock.runUntilIdle();
    auto waiting = persistent(NotificationLocation::callControl);
    ASSERT_EQ(waiting.size(), 1u);
    auto speaker = waiting[0];
    EXPECT_EQ(speaker->primaryText->value(), "Can't hear? Your speaker is turned off.");
    EXPECT_EQ(speaker->primaryTextColor->value(), app::Colors::watermelon());
    EXPECT_FALSE(speaker->timeout->value());
    EXPECT_EQ(buttonText(speaker), "TURN ON");
    // Closing reports an event and leaves the speaker muted; the banner's wish to be gone must not
    // be taken as a wish to hear.
    speaker->closeAction->value()->action();
    EXPECT_EQ(analytics->events, std::vector<std::string>{"speakerMutedNotificationClosed"});
    EXPECT_TRUE(degradation->speakerMuted()->value()) << "closing changes nothing else";
    // The button really unmutes the speaker. That ends the condition, and the end of the condition
    // is what withdraws the banner.
    speaker->buttonAction->value()->action();
    EXPECT_EQ(analytics->events.back(), "unmuteSpeakerFromNotification");
    EXPECT_FALSE(degradation->speakerMuted()->value());
    EXPECT_EQ(speaker->timeout->value(), 0) << "the condition ended: withdrawn";

    degradation->setHowling(true);
    clock.runUntilIdle();
    // The newest banner is at the back; the withdrawn speaker banner may still be in front of it.
    auto echo = persistent(NotificationLocation::callControl).back();
    EXPECT_EQ(echo->primaryText->value(), "Are you hearing an echo?");
    EXPECT_EQ(buttonText(echo), "YES");
    // Leaves just what the button causes. "YES" goes through the join flow's silenceHowling, and
    // the banner that follows confirms that the audio was cut.
    posted.clear();
    echo->buttonAction->value()->action();
    EXPECT_EQ(analytics->events.back(), "howlingNotificationAudioDisabled");
    EXPECT_EQ(joinFlow->calls, std::vector<std::string>{"silenceHowling"});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->primaryText->value(),
              "We have disconnected your computer audio because you were causing echo");
    EXPECT_TRUE(posted[0]->closeAction->value());

    // A condition read from the join flow rather than from the degradation state; its button is
    // expected to call back into the same flow.
    joinFlow->roomSystemDisconnected->setValue(true);
    clock.runUntilIdle();
    auto room = persistent(NotificationLocation::callControl).back();
    EXPECT_EQ(room->primaryText->value(), "The room system has disconnected");
    EXPECT_EQ(buttonText(room), "REJOIN");
    room->buttonAction->value()->action();
    EXPECT_EQ(joinFlow->calls.back(), "reconnectToRoomSystem");

    // The degraded banner depends on the call state: reconnecting brings it, and connected, a few
    // lines down, withdraws it.
    call->setCallState(clientcore::CallStates::reconnecting);
    clock.runUntilIdle();
    auto degraded = persistent(NotificationLocation::callControl).back();
    EXPECT_EQ(degraded->primaryText->value(),
              "We are experiencing technical difficulties; some features or notifications may not work");
    EXPECT_TRUE(degraded->closeAction->value());
    call->setCallState(clientcore::CallStates::connected);
    EXPECT_EQ(degraded->timeout->value(), 0);
}

// Two different events can end the trouble. Each is tried as the first to arrive, and the later
// one must find nothing left to do.
TEST_F(InMeetingBannersTest, oneRecoveryWithdrawsEveryNetworkBannerAndTheOtherEventFindsThemGone)
{
    list();
    auto& events = media->mediaEvents;
    // Raised twice on purpose: each event posts its own banner, so a recovery has to withdraw
    // several and not just the latest.
    events.someMediaStreamsAreDown.trigger();
    events.someMediaStreamsAreDown.trigger();
    ASSERT_EQ(posted.size(), 2u);
    for (const auto& n : posted) {
        EXPECT_EQ(n->primaryText->value(), "Resolving network issues\u2026");
        // With neither a timeout nor a close control, the recovery event is the way for this
        // banner to go.
        EXPECT_FALSE(n->timeout->value());
        EXPECT_FALSE(n->closeAction->value()) << "no close control";
    }
    events.allMediaStreamsAreUp.trigger();
    for (const auto& n : posted)
        EXPECT_EQ(n->timeout->value(), 0);
    // By now the list has no network banner left; the event must pass without harm.
    events.allMediaStreamsAreDownAndCallIsReconnecting.trigger(); // finds them withdrawn

    posted.clear();
    // The second round reverses the roles: here the reconnecting event comes first and has to
    // withdraw the banner by itself.
    events.someMediaStreamsAreDown.trigger();
    ASSERT_EQ(posted.size(), 1u);
    events.allMediaStreamsAreDownAndCallIsReconnecting.trigger();
    EXPECT_EQ(posted[0]->timeout->value(), 0);
}

// The join mode decides whether device banners are shown at all; a shown banner is then tied to
// its device's identifier.
TEST_F(InMeetingBannersTest, deviceBannersFollowTheJoinModeAndGoWhenTheirDeviceDoes)
{
    using Mode = clientcore::JoinMode::Case;
    using Type = clientcore::DeviceType;
    // For each mode, whether a banner is expected for the kind of device named and for a pair.
    struct Case {
        Mode mode;
        bool camera, speaker, microphone, paired;
    };
    list();
    auto camera = makeDevice("cam", "USB Camera", Type::camera);
    auto speaker = makeDevice("spk", "USB Speaker", Type::speaker);
    auto microphone = makeDevice("mic", "USB Microphone", Type::microphone);
    // A mode that previews the user's video shows every kind.
    for (const Case& c :
         {Case{Mode::allCapabilities, true, true, true, true},
          Case{Mode::screenShareOnly, false, false, false, false},
          Case{Mode::undetermined, false, false, false, false}, Case{Mode::phone, true, true, true, true}}) {
        joinMode->setJoinMode(c.mode);
        const auto mode = std::string(clientcore::JoinMode(c.mode).rawValue());
        // The call returns the banner, or null when the mode suppresses it; bool() reduces that to
        // shown or not.
        EXPECT_EQ(bool(list()->deviceAutoSelected(camera)), c.camera) << mode;
        EXPECT_EQ(bool(list()->deviceAutoSelected(speaker)), c.speaker) << mode;
        EXPECT_EQ(bool(list()->noDevicesAvailable(Type::microphone)), c.microphone) << mode;
        EXPECT_EQ(list()->shouldShowPairedDeviceNotification(), c.paired) << mode;
        // Without a device kind the mode has no say, so the answer is yes even in the modes that
        // suppress everything else.
        EXPECT_TRUE(list()->shouldShowNotification(std::nullopt)) << mode;
    }

    // The mode is set explicitly here, so this part does not depend on which case the table ends
    // with.
    joinMode->setJoinMode(Mode::allCapabilities);
    auto added = list()->deviceAdded(camera);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->location, NotificationLocation::sidebar);
    // Same name and type but another identifier, so the banner must stay.
    devices->raise.deviceRemoved.trigger(makeDevice("other", "USB Camera", Type::camera));
    EXPECT_NE(added->timeout->value(), 0) << "another device with the same name";
    // The reverse: a new object with a changed name but the same identifier withdraws it.
    devices->raise.deviceRemoved.trigger(makeDevice("cam", "Renamed", Type::camera));
    EXPECT_EQ(added->timeout->value(), 0) << "its identifier";
}

// The mute-on-entry events: connected, audio selection done, the meeting's default and the control's
// flag; once until the call reconnects.
TEST(NotificationDelayManagerTest, raisesEachEventOnceUntilTheCallReconnects)
{
    // One audio flag answers two questions and one video flag three, so setting a flag switches
    // everything of that kind together. Both start as true, meaning the controls are ready.
    class Controls final : public clientcore::MuteControlManagerProtocol {
    public:
        std::shared_ptr<talvo::StoredProperty<bool>> audio =
            std::make_shared<talvo::StoredProperty<bool>>(true);
        std::shared_ptr<talvo::StoredProperty<bool>> video =
            std::make_shared<talvo::StoredProperty<bool>>(true);
        std::shared_ptr<const talvo::Property<bool>> computerAudioInUse() const override { return audio; }
        std::shared_ptr<const talvo::Property<bool>> audioConnected() const override { return audio; }
        std::shared_ptr<const talvo::Property<bool>> videoAvailable() const override { return video; }
        std::shared_ptr<const talvo::Property<bool>> cameraInUse() const override { return video; }
        std::shared_ptr<const talvo::Property<bool>> videoConnected() const override { return video; }
    };
    // Whether the meeting mutes audio and video by default.
    struct Setup {
        bool audioDefault, videoDefault;
    };
    // The second setup turns the audio default off. Its event must then stay silent throughout
    // while the video event behaves as before, so the two do not depend on each other.
    for (const Setup& setup : {Setup{true, true}, Setup{false, true}}) {
        // Everything is built anew for each setup, because the manager remembers what it has
        // already raised.
        auto session = std::make_shared<apptest::FakeMeetingSession>();
        session->muteAudio = setup.audioDefault;
        session->muteVideo = setup.videoDefault;
        auto controls = std::make_shared<Controls>();
        auto call = std::make_shared<clientcore::CallConnectionManager>();
        auto flow = joinFlowInAudioSelection();
        auto manager = app::NotificationDelayManager::create(std::make_shared<clientcore::MuteManager>(
                                                                 false, false, [](bool) {}, [](bool) {}),
                                                             session, controls, call, flow);
        int audio = 0, video = 0;
        talvo::Lifetime lifetime;
        manager->events().audioMuteOnEntryDefault.subscribe(lifetime, [&] { ++audio; });
        manager->events().videoMuteOnEntryDefault.subscribe(lifetime, [&] { ++video; });
        // Used as a factor: expected audio counts are a and 2 * a, so 1 and 2 with the default on
        // and 0 both times with it off.
        const int a = setup.audioDefault ? 1 : 0;

        // The call is connected and the controls are ready, but that is not enough while the join
        // flow still sits in its audio selection.
        call->setCallState(clientcore::CallStates::connected);
        EXPECT_EQ(video, 0) << "the audio selection is still open";
        // The last missing condition. The events are raised at this change and not at the
        // connecting, which was earlier.
        flow->flowState->setValue(app::JoinFlowUIState::done);
        EXPECT_EQ(audio, a);
        EXPECT_EQ(video, 1);
        // The condition goes false and true again within the same connection; the event has been
        // spent and must not repeat.
        controls->video->setValue(false);
        controls->video->setValue(true);
        EXPECT_EQ(video, 1) << "a flickering control raises nothing more";
        // Passing through reconnecting arms both events again, and since the audio selection is
        // already done, being connected raises them at once.
        call->setCallState(clientcore::CallStates::reconnecting);
        call->setCallState(clientcore::CallStates::connected);
        EXPECT_EQ(audio, 2 * a);
        EXPECT_EQ(video, 2) << "armed again by reconnecting";
        // A plain disconnect followed by a connect leaves the count at 2.
        call->setCallState(clientcore::CallStates::disconnected);
        call->setCallState(clientcore::CallStates::connected);
        EXPECT_EQ(video, 2) << "only reconnecting re-arms";
    }
}

TEST_F(InMeetingBannersTest, theSmartMeetingListTellsStartStopAndTheFirstHighlight)
{
    // Supplies the highlight events for the test to trigger. The deletion methods do nothing, as
    // deletion plays no part here.
    class Highlights final : public app::HighlightUIManagerProtocol {
    public:
        app::HighlightUIManagerEvents highlights;
        const app::HighlightUIManagerEvents& highlightEvents() const override { return highlights; }
        std::shared_ptr<const talvo::Property<bool>> showDeleteHighlightDialog() const override
        {
            return _no;
        }
        void requestDeletion(const std::string&) override {}
        void confirmDeletion() override {}
        void cancelDeletion() override {}

    private:
        std::shared_ptr<talvo::StoredProperty<bool>> _no =
            std::make_shared<talvo::StoredProperty<bool>>(false);
    };
    // Keeps the last subview set in current, where the end of the test reads what the VIEW button
    // chose. It starts at the main app list, so a change is visible.
    class AppPanel final : public app::AppPanelUIManagerProtocol {
    public:
        std::shared_ptr<talvo::StoredProperty<app::AppPanelSubview>> current =
            std::make_shared<talvo::StoredProperty<app::AppPanelSubview>>(app::AppPanelSubview::mainAppList);
        std::shared_ptr<const talvo::Property<app::AppPanelSubview>> subview() const override
        {
            return current;
        }
        std::shared_ptr<const talvo::Property<int>> totalUnreadCount() const override { return _zero; }
        void setSubview(app::AppPanelSubview subview) override { current->setValue(subview); }
        void connectAppsTabShown(std::shared_ptr<const talvo::Property<bool>>) override {}

    private:
        std::shared_ptr<talvo::StoredProperty<int>> _zero = std::make_shared<talvo::StoredProperty<int>>(0);
    };
    auto smart = std::make_shared<clientcore::SmartMeetingManager>(true);
    auto highlights = std::make_shared<Highlights>();
    auto apps = std::make_shared<AppPanel>();
    // Uses the fixture's notifier and side panel, so the banners arrive in posted and the panel
    // calls in panelCalls, as for the other list.
    auto smartList =
        app::SmartMeetingNotificationList::create(notifier, smart, highlights, roster, sidePanel, apps);

    smart->start();
    smart->stop();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0]->primaryText->value(), "Smart meeting and recording started");
    EXPECT_EQ(posted[1]->primaryText->value(), "Smart meeting and recording stopped");
    for (const auto& n : posted) {
        EXPECT_EQ(n->location, NotificationLocation::callControl);
        EXPECT_EQ(n->timeout->value(), 6);
        EXPECT_EQ(iconName(n), "highlight_hover");
    }

    struct Case {
        std::optional<std::string> author, name;
        std::string shown;
    };
    // The identity goes before the name: the user's own identifier gives "You" although the
    // highlight carries the name "Me". For others the name is shown, and "Someone" stands in when
    // there is none.
    for (const Case& c : {Case{self->braskGuid()->value(), "Me", "You"},
                          Case{"other", std::nullopt, "Someone"}, Case{"other", "Kate Kim", "Kate Kim"}}) {
        posted.clear();
        // Triggered once per case, and each time a banner is expected: the list does not itself
        // count highlights but relies on the event being raised for the first one.
        highlights->highlights.firstHighlightAdded.trigger(
            clientcore::Highlight{"h", c.name, {}, {}, c.author});
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0]->location, NotificationLocation::sidebar);
        EXPECT_EQ(posted[0]->primaryText->value(), c.shown);
        EXPECT_EQ(posted[0]->secondaryText->value(), "Added a highlight");
        EXPECT_TRUE(posted[0]->closeAction->value());
    }
    // posted still holds the banner of the last case, Kate Kim's.
    EXPECT_EQ(buttonText(posted[0]), "VIEW");
    // VIEW does two things: it opens the side panel on the apps and moves the app panel from its
    // main list to the smart meeting.
    posted[0]->buttonAction->value()->action();
    EXPECT_EQ(*panelCalls, std::vector<std::string>{"side panel: apps"});
    EXPECT_EQ(apps->current->value(), app::AppPanelSubview::smartMeeting);
}

} // namespace
} // namespace notificationstest
