/*
 * Runs the services of a simulated meeting against a test clock and checks what they show their
 * users. Most tests join a meeting through the fixture, fetch services from that meeting's
 * container, then advance the clock so that the service's answers and the meeting's scripted
 * events arrive at known times. A value read before the clock moves is the local, immediate one;
 * read afterwards, it is what the service confirmed, refused or sent. Services that must outlast a
 * meeting, such as the survey and the video wrapper, come from the app's container instead. The
 * last test needs no meeting and builds its manager from plain properties.
 */
#include "tests/support/clientcore/CoreFixture.h"

#include "frameworks/clientcore/BreakoutSessionModerationManager.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/DominantSpeakerManager.h"
#include "frameworks/clientcore/FeedbackManager.h"
#include "frameworks/clientcore/GracefulDegradationManager.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/InMeetingMicrophoneLevelManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "frameworks/clientcore/MediaStatusEventEmitter.h"
#include "frameworks/clientcore/MeetingSession.h"
#include "frameworks/clientcore/ModeratorActionsManager.h"
#include "frameworks/clientcore/MuteControlManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/PinningManager.h"
#include "frameworks/clientcore/PrivateChatManager.h"
#include "frameworks/clientcore/RDCBystanderManager.h"
#include "frameworks/clientcore/RDCControlleeManager.h"
#include "frameworks/clientcore/RDCControllerManager.h"
#include "frameworks/clientcore/RTPMediaStatusManager.h"
#include "frameworks/clientcore/RecordingManager.h"
#include "frameworks/clientcore/ResiliencyManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/ScreenEnumerator.h"
#include "frameworks/clientcore/ServerLayoutManager.h"
#include "frameworks/clientcore/ShareableContent.h"
#include "frameworks/clientcore/ShareableWindowListManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "frameworks/clientcore/StreamDetailsManager.h"
#include "frameworks/clientcore/StreamEnablementManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/simservice/SimMeetingSession.h"

#include <map>

#include <unistd.h>

using namespace clientcore;
using clientcoretest::CoreFixture;

// Adds nothing to the fixture; it gives these tests their suite name. The clock, the join manager,
// the core and the simulated service they use come from the base class.
class MeetingServicesTest : public CoreFixture {};

TEST_F(MeetingServicesTest, EveryMeetingScopeServiceIsInTheMeetingContainer)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto container = joinManager->currentMeetingContainer();
    ASSERT_TRUE(container);
    // These are expectations rather than assertions, so one missing service does not hide the
    // others that are missing.
    EXPECT_TRUE(container->resolve<BreakoutSessionModerationManagerProtocol>());
    EXPECT_TRUE(container->resolve<CallConnectionManagerProtocol>());
    EXPECT_TRUE(container->resolve<ChatManagerProtocol>());
    EXPECT_TRUE(container->resolve<ContentReceiveManagerProtocol>());
    EXPECT_TRUE(container->resolve<ContentShareManagerProtocol>());
    EXPECT_TRUE(container->resolve<GracefulDegradationManagerProtocol>());
    EXPECT_TRUE(container->resolve<HighlightManagerProtocol>());
    EXPECT_TRUE(container->resolve<JoinModeManagerProtocol>());
    EXPECT_TRUE(container->resolve<LiveMeetingStateManagerProtocol>());
    EXPECT_TRUE(container->resolve<MeetingSessionProtocol>());
    EXPECT_TRUE(container->resolve<MuteControlManagerProtocol>());
    EXPECT_TRUE(container->resolve<MuteManagerProtocol>());
    EXPECT_TRUE(container->resolve<PairedConnectionManagerProtocol>());
    EXPECT_TRUE(container->resolve<PinningManagerProtocol>());
    EXPECT_TRUE(container->resolve<PrivateChatManagerProtocol>());
    EXPECT_TRUE(container->resolve<RDCBystanderManagerProtocol>());
    EXPECT_TRUE(container->resolve<RDCControlleeManagerProtocol>());
    EXPECT_TRUE(container->resolve<RDCControllerManagerProtocol>());
    EXPECT_TRUE(container->resolve<ResiliencyManagerProtocol>());
    EXPECT_TRUE(container->resolve<RosterManagerProtocol>());
    EXPECT_TRUE(container->resolve<RTPMediaStatusManagerProtocol>());
    EXPECT_TRUE(container->resolve<ScreenEnumeratorProtocol>());
    EXPECT_TRUE(container->resolve<ServerLayoutManagerProtocol>());
    EXPECT_TRUE(container->resolve<ShareableWindowListManagerProtocol>());
    EXPECT_TRUE(container->resolve<SmartMeetingManagerProtocol>());
    EXPECT_TRUE(container->resolve<StreamEnablementManagerProtocol>());
    EXPECT_TRUE(container->resolve<DominantSpeakerManagerProtocol>());
    EXPECT_TRUE(container->resolve<ModeratorActionsManagerProtocol>());
    EXPECT_TRUE(container->resolve<VideoAbsenceManagerProtocol>());
    EXPECT_TRUE(container->resolve<InMeetingMicrophoneLevelManagerProtocol>());
    EXPECT_TRUE(container->resolve<RecordingManagerProtocol>());
    EXPECT_TRUE(container->resolve<StreamDetailsManagerProtocol>());
    // The app's emitter is built from the core's managers.
    MediaStatusEventEmitter emitter(container->resolve<RTPMediaStatusManagerProtocol>(),
                                    container->resolve<CallConnectionManagerProtocol>());
    // App-scope services come through the parent, as the same instances.
    EXPECT_EQ(container->resolve<MeetingJoinManagerProtocol>(),
              core->container()->resolve<MeetingJoinManagerProtocol>());
    // Resolving through the parent could succeed even if one container were empty, so each is also
    // checked for entries of its own.
    EXPECT_FALSE(core->container()->getEntries().empty());
    EXPECT_FALSE(container->getEntries().empty());
}

TEST_F(MeetingServicesTest, LocalAudioMuteIsTentativeUntilTheServiceAnswers)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto mute = meetingService<MuteManagerProtocol>();
    // The new value shows at once, before the service has heard of it, and is marked tentative.
    // The answer arrives within the 100 ms below and clears the mark without changing the value.
    mute->setLocalAudioMuted(true);
    EXPECT_TRUE(mute->localAudioMuted()->value());
    EXPECT_TRUE(mute->localAudioMuted()->hasTentativeValue());
    clock.advance(100);
    EXPECT_TRUE(mute->localAudioMuted()->value());
    EXPECT_FALSE(mute->localAudioMuted()->hasTentativeValue()); // the service confirmed it

    // A request lost with the connection falls back after the tentative period.
    joinManager->meetingSession()->live()->dropConnection(30.0);
    mute->setLocalAudioMuted(false);
    EXPECT_FALSE(mute->localAudioMuted()->value());
    // Ten milliseconds past the tentative period, so its timer has surely run. The value returns
    // to true, the last one the service confirmed.
    clock.advance(MuteManagerProtocol::kTentativeMS + 10);
    EXPECT_TRUE(mute->localAudioMuted()->value());

    // Read without moving the clock, so these are local values. The combined property is true
    // because of the user's own mute, while the moderator's part stays false.
    mute->setLocalVideoMuted(true);
    EXPECT_TRUE(mute->videoMuted()->value());
    EXPECT_TRUE(mute->videoMutedLocally()->value());
    EXPECT_FALSE(mute->videoMutedByModerator()->value());
}

TEST_F(MeetingServicesTest, ADroppedCallReconnectsAndTheMediaEventsFollow)
{
    talvo::Lifetime lifetime;
    ASSERT_TRUE(joinAndWait(information("900100200")));
    auto call = meetingService<CallConnectionManagerProtocol>();
    auto roster = meetingService<RosterManagerProtocol>();
    auto resiliency = meetingService<ResiliencyManagerProtocol>();
    // Made after the join, so the connection that already stands produces no event. The list
    // compared at the end would show an extra "up" otherwise.
    MediaStatusEventEmitter emitter(meetingService<RTPMediaStatusManagerProtocol>(), call);
    std::vector<std::string> events;
    emitter.events().allMediaStreamsAreDownAndCallIsReconnecting.subscribe(
        lifetime, [&] { events.push_back("down, reconnecting"); });
    emitter.events().allMediaStreamsAreUp.subscribe(lifetime, [&] { events.push_back("up"); });
    EXPECT_EQ(call->callState()->value(), CallStates::connected);
    // This lands inside the outage this meeting's script holds, and the next 5 seconds carry the
    // clock past its end.
    clock.advance(20'500);
    EXPECT_EQ(call->callState()->value(), CallStates::reconnecting);
    EXPECT_FALSE(roster->connected()->value());
    EXPECT_TRUE(resiliency->degradedMode()->value());
    clock.advance(5'000);
    EXPECT_EQ(call->callState()->value(), CallStates::connected);
    EXPECT_TRUE(roster->connected()->value());
    // Comparing the whole list checks the order and also that neither event came twice.
    EXPECT_EQ(events, (std::vector<std::string>{"down, reconnecting", "up"}));
    // Reconnecting belongs to the call: the meeting itself was not left and no second join was
    // needed.
    EXPECT_EQ(joinManager->meetingState()->value(), MeetingState::inMeeting);
}

TEST_F(MeetingServicesTest, AMeetingThatEndsByItselfKeepsItsReason)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto liveState = meetingService<LiveMeetingStateManagerProtocol>();
    // Taken before the drop and held, so the reason can still be read while the meeting is being
    // left.
    auto reason = liveState->disconnectReason();
    auto feedback = core->container()->resolve<FeedbackManagerProtocol>();
    // No time to come back is given, so the meeting ends: its state is leaving at once, and
    // becomes idle when the queued work has run.
    joinManager->meetingSession()->live()->dropConnection(std::nullopt);
    EXPECT_EQ(reason->value(), DisconnectReason::disconnected);
    EXPECT_EQ(joinManager->meetingState()->value(), MeetingState::leaving);
    clock.runUntilIdle();
    EXPECT_EQ(joinManager->meetingState()->value(), MeetingState::idle);
    // The stand-up asks no survey.
    EXPECT_EQ(feedback->state()->value(), FeedbackState::none);
}

// Each meeting of the world names the survey after it; the answer is recorded by the service.
TEST_F(MeetingServicesTest, TheSurveyAfterAMeetingFollowsTheWorldAndItsAnswerIsRecorded)
{
    // What one meeting's survey must offer: whether it asks for a score, and whether it brings a
    // question of its own.
    struct Case {
        std::string meetingID;
        bool score;
        bool hasQuestion;
    };
    for (const auto& c : {Case{"400500600", false, false}, Case{"330330330", true, true}}) {
        SCOPED_TRACE(c.meetingID);
        ASSERT_TRUE(joinAndWait(information(c.meetingID)));
        // Fetched from the app's container, because the survey appears after the meeting has been
        // left.
        auto feedback = core->container()->resolve<FeedbackManagerProtocol>();
        joinManager->leave();
        clock.runUntilIdle();
        EXPECT_EQ(feedback->state()->value(), FeedbackState::pending);
        // The delay is in seconds and the clock counts milliseconds. The cast cuts off a fraction,
        // so one is added to land past the moment: a delay of 0.25 would give 251.
        clock.advance(static_cast<int>(service->answerDelay() * 1000) + 1);
        EXPECT_EQ(feedback->state()->value(), FeedbackState::showing);
        EXPECT_EQ(feedback->askTNPS()->value(), c.score);
        // An assertion, because the optional is dereferenced below when a question is expected.
        ASSERT_EQ(feedback->tnpsQuestion()->value().has_value(), c.hasQuestion);
        if (c.hasQuestion) {
            EXPECT_EQ(feedback->tnpsQuestion()->value()->count("fr"), 1u);
        }

        // The simulated service lives through both rounds of the loop, so the second round starts
        // with the first one's answer already recorded. Counting from here keeps the check true
        // for each round.
        const auto before = service->feedbackAnswers().size();
        feedback->answer(2, c.score, "Echo on the line", true);
        EXPECT_EQ(feedback->state()->value(), FeedbackState::none);
        ASSERT_EQ(service->feedbackAnswers().size(), before + 1);
        // The recorded answer carries the meeting's identifier, although that meeting has already
        // ended when the user answers.
        EXPECT_EQ(service->feedbackAnswers().back(),
                  (simservice::FeedbackAnswer{c.meetingID, 2, c.score, "Echo on the line", true}));
        // Only one answer per survey.
        feedback->answer(5, c.score, "", true);
        EXPECT_EQ(service->feedbackAnswers().size(), before + 1);
    }
}

TEST_F(MeetingServicesTest, ADismissedSurveyRecordsNothing)
{
    ASSERT_TRUE(joinAndWait(information("400500600")));
    auto feedback = core->container()->resolve<FeedbackManagerProtocol>();
    joinManager->leave();
    clock.runUntilIdle();
    // Dismissed while still pending: it never shows.
    feedback->dismiss();
    // Gives a survey that was still pending time to appear, so the state below shows that the
    // dismissal cancelled it.
    clock.advance(1000);
    EXPECT_EQ(feedback->state()->value(), FeedbackState::none);
    EXPECT_TRUE(service->feedbackAnswers().empty());
}

TEST_F(MeetingServicesTest, ChatLockAndRecordingFollowTheService)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto chat = meetingService<ChatManagerProtocol>();
    chat->send("Hello");
    // An empty text is dropped: two sends leave one message. The user's own message does not count
    // as unread either.
    chat->send("");
    clock.advance(100);
    ASSERT_EQ(chat->messages()->value().size(), 1u);
    EXPECT_TRUE(chat->messages()->value()[0]->sentBySelf);
    EXPECT_EQ(chat->messages()->value()[0]->senderName, "Tess Tester");
    EXPECT_EQ(chat->unreadCount()->value(), 0);

    auto liveState = meetingService<LiveMeetingStateManagerProtocol>();
    liveState->setMeetingLocked(true); // not a moderator: refused
    clock.advance(100);
    EXPECT_FALSE(liveState->meetingLocked()->value());
    auto recording = meetingService<RecordingManagerProtocol>();
    EXPECT_FALSE(recording->canRecord()->value());
    // Recording is not open to this user yet, so the request changes nothing, even locally.
    recording->requestRecording(true);
    EXPECT_FALSE(recording->recording()->value());
    auto actions = meetingService<ModeratorActionsManagerProtocol>();
    actions->muteEverybodysAudio(); // refused as well
    clock.advance(1000);
    auto roster = meetingService<RosterManagerProtocol>();
    // An assertion, since index 1 is read next. Index 0 is the user, index 1 the other
    // participant.
    ASSERT_EQ(roster->participants()->value().size(), 2u);
    EXPECT_FALSE(roster->participants()->value()[1]->audioRecvRemoteMute()->value());

    bool escalated = false;
    // The failure callback is empty because the flag covers it: if the escalation fails, escalated
    // stays false and the assertion stops the test.
    joinManager->escalateToModerator(
        "5555", [&] { escalated = true; }, [](auto) {});
    clock.advance(1000);
    ASSERT_TRUE(escalated);
    // The service objects are the ones fetched before the escalation. They must follow the new
    // rights, not keep those from when they were made.
    EXPECT_TRUE(recording->canRecord()->value());
    liveState->setMeetingLocked(true);
    clock.advance(100);
    EXPECT_TRUE(liveState->meetingLocked()->value());
    actions->muteEverybodysAudio();
    // Read without advancing the clock, so the mute shows at once. Before the escalation the same
    // call had no effect even after a second.
    EXPECT_TRUE(roster->participants()->value()[1]->audioRecvRemoteMute()->value());
}

TEST_F(MeetingServicesTest, ServerLayoutRequestsAndContentShare)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto layout = meetingService<ServerLayoutManagerProtocol>();
    layout->requestLayout(ServerLayout::filmstrip);
    EXPECT_EQ(layout->layout()->value(), ServerLayout::filmstrip);
    // Waits past the tentative period: a layout the service had not confirmed would have fallen
    // back by now.
    clock.advance(ServerLayoutManagerProtocol::kTentativeMS + 10);
    EXPECT_EQ(layout->layout()->value(), ServerLayout::filmstrip);

    auto share = meetingService<ContentShareManagerProtocol>();
    share->startAnnotating();
    EXPECT_FALSE(share->isAnnotating()->value()); // nothing shared yet
    share->share(ShareableScreen{0, "Display 1"}, false);
    EXPECT_TRUE(share->isSharingAnything()->value());
    EXPECT_TRUE(share->isSharingScreen()->value());
    share->startAnnotating();
    EXPECT_TRUE(share->isAnnotating()->value());
    // Annotating depends on a share, so stopping the share has to end it as well; nobody calls for
    // the annotation to stop.
    share->stopSharing();
    EXPECT_FALSE(share->isSharingAnything()->value());
    EXPECT_FALSE(share->isAnnotating()->value());
    // The tables turn values into names and names into values. One is checked in each direction.
    EXPECT_EQ(kServerLayouts.rawValue(ServerLayout::constantPresence), "ConstantPresence");
    EXPECT_EQ(kDisconnectReasons.fromRawValue("ModeratorEndsMeeting"),
              DisconnectReason::moderatorEndsMeeting);
}

TEST_F(MeetingServicesTest, EndingTheWhiteboardEndsTheShareOfItsWindow)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto share = meetingService<ContentShareManagerProtocol>();
    // The session starts before its window is shared. The window carries this process's own id, as
    // a window of the program itself would.
    share->startWhiteboard();
    share->share(std::make_shared<ShareableWindow>(7, "Whiteboard", std::nullopt, ::getpid()), false);
    ASSERT_TRUE(share->isWhiteboarding()->value()) << "sharing its window keeps the session";
    ASSERT_TRUE(share->isSharingWindow()->value());
    // One call ends both the session and the share of its window. Were the share left standing,
    // the checks below would still find a window shared.
    share->stopWhiteboard();
    EXPECT_FALSE(share->isWhiteboarding()->value());
    EXPECT_FALSE(share->isSharingWindow()->value());
    EXPECT_FALSE(share->isSharingAnything()->value()) << "nothing is left shared";

    // A share that replaced the whiteboard is not the whiteboard's to end.
    share->startWhiteboard();
    share->share(ShareableScreen{0, "Display 1"}, false);
    // The screen took the place of the whiteboard's window, so ending the whiteboard must leave it
    // alone.
    share->stopWhiteboard();
    EXPECT_TRUE(share->isSharingScreen()->value());
}

TEST_F(MeetingServicesTest, TheUsersShareReplacesTheOneReceived)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto receive = meetingService<ContentReceiveManagerProtocol>();
    auto share = meetingService<ContentShareManagerProtocol>();
    clock.advance(23'000); // Henry shares from 22 s
    // The property is optional, so comparing with a filled optional also fails when no value is
    // set. The same holds after the user's share, where false is expected and not an empty value.
    ASSERT_EQ(receive->isReceivingContent()->value(), std::optional<bool>(true));
    // Both values below are read without moving the clock: the received share gives way as soon as
    // the user's begins.
    share->share(ShareableScreen{0, "Display 1"}, false);
    EXPECT_EQ(receive->isReceivingContent()->value(), std::optional<bool>(false));
    EXPECT_EQ(receive->currentPresenter()->value(), nullptr);
    // His stopping later changes nothing of the user's share.
    clock.advance(23'000);
    EXPECT_TRUE(share->isSharingScreen()->value());
    EXPECT_EQ(receive->currentPresenter()->value(), nullptr);
}

TEST_F(MeetingServicesTest, RemoteControlRequestsAreAnsweredByTheControllee)
{
    talvo::Lifetime lifetime;
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto controllee = meetingService<RDCControlleeManagerProtocol>();
    auto share = meetingService<ContentShareManagerProtocol>();
    clock.advance(50'500); // Henry asks at 50 s
    ASSERT_TRUE(controllee->requester()->value());
    EXPECT_EQ(controllee->requester()->value()->name()->value(), "Henry Hughes");
    // Nothing is shared yet, so accepting leads to a waiting state; it is the share below that
    // starts the control.
    controllee->accept();
    EXPECT_EQ(controllee->state()->value(), RDCControlleeState::acceptedAwaitingShare);
    share->share(ShareableScreen{0, "Display 1"}, false);
    EXPECT_EQ(controllee->state()->value(), RDCControlleeState::beingControlled);
    // Counted rather than flagged, so that an event sent twice for the same ending would be
    // noticed.
    int ended = 0;
    controllee->events().controlEnded.subscribe(lifetime, [&] { ++ended; });
    // Control cannot outlive what is controlled: stopping the share ends the session and announces
    // it once.
    share->stopSharing();
    EXPECT_EQ(controllee->state()->value(), RDCControlleeState::noSession);
    EXPECT_EQ(ended, 1);

    // Henry leaves at 58 s: a control he held ends with him.
    share->share(ShareableScreen{0, "Display 1"}, false);
    controllee->accept(); // no request is waiting: nothing happens
    EXPECT_EQ(controllee->state()->value(), RDCControlleeState::noSession);
}

TEST_F(MeetingServicesTest, AControllerWhoLeavesEndsTheControl)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto controllee = meetingService<RDCControlleeManagerProtocol>();
    auto share = meetingService<ContentShareManagerProtocol>();
    clock.advance(50'500);
    // The other order from the test above: the share already stands when the request is accepted,
    // so control starts without the waiting state.
    share->share(ShareableScreen{0, "Display 1"}, false);
    controllee->accept();
    EXPECT_EQ(controllee->state()->value(), RDCControlleeState::beingControlled);
    // 50.5 s and 8 s make 58.5 s, just past his leaving. The share itself is still on, so the end
    // of control comes from his going.
    clock.advance(8'000); // Henry leaves at 58 s
    EXPECT_EQ(controllee->state()->value(), RDCControlleeState::noSession);
    EXPECT_FALSE(controllee->controller()->value());
}

TEST_F(MeetingServicesTest, PhonePairingAndDialOut)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto paired = meetingService<PairedConnectionManagerProtocol>();
    // The code is not there when the request returns; it comes from the service as the clock
    // moves. It is optional, hence the assertion before its length is read.
    paired->requestPhonePairingCode();
    EXPECT_FALSE(paired->pairingCode()->value());
    clock.advance(500);
    ASSERT_TRUE(paired->pairingCode()->value());
    EXPECT_EQ(paired->pairingCode()->value()->size(), 5u);

    std::optional<api::QACError> error;
    // The reference to error is filled in later, when the queued work runs, so it must be declared
    // outside the callback.
    paired->dialOut("1", "not a number", [&](api::QACError e) { error = e; });
    clock.runUntilIdle();
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(api::PSTNServiceError::invalidNumber));
    // FAIL() returns from the lambda alone: it would mark the test as failed without stopping it.
    paired->dialOut("1", "555 0100", [](api::QACError) { FAIL() << "the completion runs only on failure"; });
    EXPECT_EQ(paired->dialOutStatus()->value(), DialOutStatus::dialing);
    // Long enough for the call to go from dialing to connected. A connected phone also counts as
    // paired.
    clock.advance(6500);
    EXPECT_EQ(paired->dialOutStatus()->value(), DialOutStatus::connected);
    EXPECT_TRUE(paired->phonePaired()->value());
    EXPECT_EQ(kDialOutStatuses.rawValue(DialOutStatus::dialing), "dialing");
    // The status is emptied, not set to an ended value, and the pairing goes with it.
    paired->endDialOut();
    EXPECT_FALSE(paired->dialOutStatus()->value());
    EXPECT_FALSE(paired->phonePaired()->value());
}

namespace {
// Keeps a copy of the latest picture besides the count and size, so tests can compare what two
// sinks were shown. The unnamed namespace lets it share its name with a class in another test.
class CountingSink final : public VideoSink {
public:
    void receiveFrame(std::shared_ptr<const media::VideoFrame> frame) override
    {
        ++frames;
        width = frame->width();
        height = frame->height();
        // The copy covers the full stride of each row, padding included. The cast comes before the
        // multiplication, so the product is not worked out in int.
        lastPixels.assign(frame->data(), frame->data() + std::size_t(frame->stride()) * frame->height());
    }
    int width = 0;
    int height = 0;
    int frames = 0;
    std::vector<std::uint8_t> lastPixels;
};
} // namespace

TEST_F(MeetingServicesTest, ParticipantsSendTheirGeneratedPicturesToAttachedSinks)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto video = core->container()->resolve<VideoViewManagerWrapperProtocol>();
    auto sink = std::make_shared<CountingSink>();
    auto second = std::make_shared<CountingSink>();
    // Taken before a sink is attached and read again once the stream runs, so this checks that the
    // property follows the stream, not just its first value.
    auto visible = video->isVisible(VideoStreamType::participants, 1);
    EXPECT_FALSE(video->isVisible(VideoStreamType::participants, 7)->value()) << "no such stream";
    video->attach(sink, VideoStreamType::participants, 1);
    video->attach(second, VideoStreamType::participants, 1);
    clock.advance(1000);
    // Stream 0 is the speaker's and 1 the first other participant's. Stream 0 is active although
    // no sink is attached to it yet.
    EXPECT_EQ(video->activeStreams()->value(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(visible->value()) << "an active stream has video";
    // A loose lower bound: at 15 frames a second, one second would bring about 15.
    EXPECT_GE(sink->frames, 9);
    EXPECT_EQ(second->frames, sink->frames) << "one stream feeds both";
    auto before = sink->lastPixels;
    clock.advance(500);
    EXPECT_NE(sink->lastPixels, before); // the moving element moves

    // Attached elsewhere, a sink gets only its new stream: the speaker's, which shows the first other
    // participant while nobody has spoken.
    video->attach(second, VideoStreamType::participants, 0);
    // Counts are compared from here on. A sink still attached to its old stream as well would get
    // about twice as many frames as the other.
    int sinkBefore = sink->frames;
    int secondBefore = second->frames;
    clock.advance(500);
    EXPECT_EQ(second->frames - secondBefore, sink->frames - sinkBefore);
    EXPECT_EQ(second->lastPixels, sink->lastPixels);

    // A null sink clears the stream, so the one attached to it stops getting frames. Detaching,
    // below, takes the sink instead and needs no stream.
    video->attachSink(nullptr, VideoStreamType::participants, 1);
    int frames = sink->frames;
    clock.advance(500);
    EXPECT_EQ(sink->frames, frames);
    video->detach(second);
    frames = second->frames;
    clock.advance(500);
    EXPECT_EQ(second->frames, frames);
}

// Each stream comes at its own size and rate from the world: Erin's at the default 320 x 180 and 15 a
// second, Frank's at 640 x 360 and 30.
TEST_F(MeetingServicesTest, EachStreamHasTheSizeAndFrameRateTheWorldGivesIt)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    clock.advance(4000); // Frank joins 3 s in
    auto roster = meetingService<RosterManagerProtocol>();
    // Maps each name to a stream number. Others are numbered from 1 in roster order with the user
    // skipped, as 0 is the speaker's stream.
    std::map<std::string, int> streamOf;
    int index = 0;
    for (const auto& participant : roster->participants()->value()) {
        if (!participant->isSelf())
            streamOf[participant->name()->value().value_or("")] = ++index;
    }
    // The lookups below use operator[], which would add a missing name with number 0 and quietly
    // attach the sink to the speaker's stream.
    ASSERT_TRUE(streamOf.count("Erin Ellis") && streamOf.count("Frank Foster"));
    auto video = core->container()->resolve<VideoViewManagerWrapperProtocol>();
    auto erin = std::make_shared<CountingSink>();
    auto frank = std::make_shared<CountingSink>();
    video->attach(erin, VideoStreamType::participants, streamOf["Erin Ellis"]);
    video->attach(frank, VideoStreamType::participants, streamOf["Frank Foster"]);
    clock.advance(2000);
    EXPECT_EQ(std::make_pair(erin->width, erin->height), std::make_pair(320, 180));
    EXPECT_EQ(std::make_pair(frank->width, frank->height), std::make_pair(640, 360));
    // Two seconds at 15 a second make 30 frames, and at 30 a second 60. The 2 allows for frames at
    // the edges of the interval.
    EXPECT_NEAR(erin->frames, 30, 2) << "15 a second";
    EXPECT_NEAR(frank->frames, 60, 2) << "30 a second";
}

TEST_F(MeetingServicesTest, RenamesStandForTheLocalParticipantAndFallBackForOthers)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto roster = meetingService<RosterManagerProtocol>();
    auto self = roster->selfParticipant()->value();
    roster->rename("Tess T.", self);
    // The name is read past the tentative period, so it is the confirmed one and not just the
    // local one.
    clock.advance(Participant::kTentativeMS + 10);
    EXPECT_EQ(self->name()->value(), "Tess T.");
    auto erin = roster->participants()->value().at(1);
    roster->rename("Someone Else", erin); // not a moderator
    // The new name shows first even though it will be refused. With no confirmation it falls back
    // when the period ends.
    EXPECT_EQ(erin->name()->value(), "Someone Else");
    clock.advance(Participant::kTentativeMS + 10);
    EXPECT_EQ(erin->name()->value(), "Erin Ellis");
}

// Needs no fixture: the manager is driven through the four properties it is given. The
// participants stay empty and the moderator flag stays true, so the results depend on the join
// mode and the content alone.
TEST(VideoAbsenceManagerTest, OnlyAJoinWithoutVideoWaitsForSomethingShared)
{
    auto participants = std::make_shared<talvo::StoredProperty<ParticipantList>>(ParticipantList{});
    auto moderator = std::make_shared<talvo::StoredProperty<bool>>(true);
    auto joinMode =
        std::make_shared<talvo::StoredProperty<JoinMode>>(JoinMode(JoinMode::Case::allCapabilities));
    auto content = std::make_shared<talvo::StoredProperty<bool>>(false);
    VideoAbsenceManager absence(participants, moderator, joinMode, content);
    const std::pair<JoinMode::Case, bool> cases[] = {
        {JoinMode::Case::allCapabilities, false}, {JoinMode::Case::phone, false},
        {JoinMode::Case::screenShareOnly, true},  {JoinMode::Case::connectingRoomSystem, true},
        {JoinMode::Case::roomSystem, true},
    };
    // One manager goes through all the modes, so each step also checks that it follows a change
    // and does not keep the mode it was built with.
    for (const auto& [mode, waits] : cases) {
        joinMode->setValue(JoinMode(mode));
        EXPECT_EQ(absence.noSharing()->value(), waits) << JoinMode(mode).rawValue();
    }
    // The loop ended on roomSystem, for which noSharing was true. The change to false therefore
    // comes from the content alone.
    content->setValue(true);
    EXPECT_FALSE(absence.noSharing()->value()) << "something is shared";
}
