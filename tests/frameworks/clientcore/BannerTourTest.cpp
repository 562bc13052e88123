// The banner tour of the default world, played on the test clock: each of its script actions reaches the
// meeting core's service that the in-meeting banners watch, at its time.

#include "tests/support/clientcore/CoreFixture.h"

#include "frameworks/clientcore/GracefulDegradationManager.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "frameworks/clientcore/MediaStatusEventEmitter.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PinningManager.h"
#include "frameworks/clientcore/PrivateChatManager.h"
#include "frameworks/clientcore/RTPMediaStatusManager.h"
#include "frameworks/clientcore/ResiliencyManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/ServerLayoutManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"

#include <cmath>

using namespace clientcore;
using clientcoretest::CoreFixture;

class BannerTourTest : public CoreFixture {
protected:
    std::vector<std::string> seen;
    talvo::Lifetime lifetime;
};

TEST_F(BannerTourTest, everyActionReachesItsServiceAtItsTime)
{
    ASSERT_TRUE(joinAndWait(information("123123123")));
    const auto start = clock.now();
    auto at = [&] { return std::to_string(std::lround(foundation::toTimeInterval(clock.now() - start))); };
    auto note = [&](const std::string& what) { seen.push_back(at() + " " + what); };
    auto session = meetingService<MeetingSessionProtocol>();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->muteAudioByDefault());
    EXPECT_TRUE(session->muteVideoByDefault());
    EXPECT_TRUE(session->features().enhancedPresenceSecurity);
    EXPECT_TRUE(meetingService<LiveMeetingStateManagerProtocol>()->audioMutedOnEntry()->value());

    auto roster = meetingService<RosterManagerProtocol>();
    roster->events().participantEntering.subscribe(lifetime, [&](const std::shared_ptr<Participant>& p) {
        note("entering " + p->name()->value().value_or(""));
    });
    roster->events().participantEntered.subscribe(lifetime, [&](const std::shared_ptr<Participant>& p) {
        note("entered " + p->name()->value().value_or("") + (p->isEntering()->value() ? " (entering)" : ""));
    });
    const auto& mute = meetingService<MuteManagerProtocol>()->events();
    mute.moderatorMutedVideo.subscribe(lifetime, [&] { note("video muted"); });
    mute.moderatorUnmutedVideo.subscribe(lifetime, [&] { note("video unmuted"); });
    meetingService<PrivateChatManagerProtocol>()->events().newChatMessageRecieved.subscribe(
        lifetime, [&](const PrivateChatNotification& n) {
            note("private " + n.message->senderName + ": " + n.message->messageText);
        });
    const auto& pins = meetingService<PinningManagerProtocol>()->events();
    pins.selfParticipantPinned.subscribe(lifetime, [&] { note("self pinned"); });
    pins.otherParticipantUnpinned.subscribe(
        lifetime, [&](const std::shared_ptr<Participant>& p) { note("unpinned " + *p->name()->value()); });
    meetingService<ServerLayoutManagerProtocol>()->events().moderatorPushedLayout.subscribe(
        lifetime, [&](ServerLayout layout) {
            note(std::string("layout ") + std::string(kServerLayouts.rawValue(layout)));
        });
    auto degradation = meetingService<GracefulDegradationManagerProtocol>();
    degradation->events().speakingWhileMuted.subscribe(lifetime, [&] { note("speaking while muted"); });
    degradation->howling()->onChange(lifetime,
                                     [&] { note(degradation->howling()->value() ? "echo" : "no echo"); });
    degradation->speakerMuted()->onChange(lifetime, [&] { note("speaker muted"); });
    auto rtp = meetingService<RTPMediaStatusManagerProtocol>();
    rtp->videoStreamsUp()->onChange(
        lifetime, [&] { note(rtp->videoStreamsUp()->value() ? "streams up" : "streams down"); });
    auto resiliency = meetingService<ResiliencyManagerProtocol>();
    resiliency->degradedMode()->onChange(
        lifetime, [&] { note(resiliency->degradedMode()->value() ? "degraded" : "not degraded"); });
    const auto& smart = meetingService<SmartMeetingManagerProtocol>()->events();
    smart.smartMeetingStarted.subscribe(lifetime, [&] { note("smart meeting started"); });
    smart.smartMeetingStopped.subscribe(lifetime, [&] { note("smart meeting stopped"); });
    meetingService<HighlightManagerProtocol>()->events().highlightAdded.subscribe(
        lifetime, [&](const Highlight& h) { note("highlight by " + h.name.value_or("?")); });
    auto live = meetingService<LiveMeetingStateManagerProtocol>();
    live->currentSocialMediaStream()->onChange(lifetime, [&] {
        const auto& stream = live->currentSocialMediaStream()->value();
        note(stream ? "broadcast to " + stream->consumer : "broadcast over");
    });

    clock.advance(175'000);

    // Tara, there from the start, entered before the watch began; her admission ends at 2 s.
    const std::vector<std::string> expected = {
        "2 entered Tara Tate",
        "2 entering Uma Underwood",
        "6 entered Uma Underwood",
        "19 video muted",
        "26 video unmuted",
        "30 private Tara Tate: Can you hear me?",
        "36 self pinned",
        "57 unpinned Tara Tate",
        "60 entering Victor Vance",
        "64 layout ConstantPresence",
        "71 speaking while muted",
        "74 entered Victor Vance",
        "78 echo",
        "100 no echo",
        "104 speaker muted",
        "110 streams down",
        "120 streams up",
        "124 degraded",
        "134 not degraded",
        "138 smart meeting started",
        "142 highlight by Tara Tate",
        "150 smart meeting stopped",
        "156 broadcast to Workplace",
        "162 broadcast over",
    };
    EXPECT_EQ(seen, expected);
    lifetime.end();
}
