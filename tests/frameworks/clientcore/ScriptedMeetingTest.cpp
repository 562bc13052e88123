#include "tests/support/clientcore/CoreFixture.h"

#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/DominantSpeakerManager.h"
#include "frameworks/clientcore/PrivateChatManager.h"
#include "frameworks/clientcore/RDCControlleeManager.h"
#include "frameworks/clientcore/RecordingManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"

#include <algorithm>
#include <map>
#include <set>

using namespace clientcore;
using clientcoretest::CoreFixture;

namespace {

// The step names of the world file, as the meeting core's services show them.
const char* stepName(simservice::ScriptAction action)
{
    switch (action) {
    case simservice::ScriptAction::join:
        return "join";
    case simservice::ScriptAction::leave:
        return "leave";
    case simservice::ScriptAction::startSpeaking:
        return "startSpeaking";
    case simservice::ScriptAction::stopSpeaking:
        return "stopSpeaking";
    case simservice::ScriptAction::muteAudio:
        return "muteAudio";
    case simservice::ScriptAction::unmuteAudio:
        return "unmuteAudio";
    case simservice::ScriptAction::muteVideo:
        return "muteVideo";
    case simservice::ScriptAction::unmuteVideo:
        return "unmuteVideo";
    case simservice::ScriptAction::chat:
        return "chat";
    case simservice::ScriptAction::startSharing:
        return "startSharing";
    case simservice::ScriptAction::stopSharing:
        return "stopSharing";
    case simservice::ScriptAction::requestRemoteControl:
        return "requestRemoteControl";
    case simservice::ScriptAction::startRecording:
        return "startRecording";
    case simservice::ScriptAction::stopRecording:
        return "stopRecording";
    case simservice::ScriptAction::callQuality:
        return "callQuality";
    case simservice::ScriptAction::muteEveryone:
        return "muteEveryone";
    case simservice::ScriptAction::unmuteEveryone:
        return "unmuteEveryone";
    case simservice::ScriptAction::highlight:
        return "highlight";
    case simservice::ScriptAction::privateChat:
        return "privateChat";
    case simservice::ScriptAction::startLiveStream:
        return "startLiveStream";
    case simservice::ScriptAction::stopLiveStream:
        return "stopLiveStream";
    case simservice::ScriptAction::remoteControlInput:
        return "remoteControlInput";
    case simservice::ScriptAction::revokeRemoteControl:
        return "revokeRemoteControl";
    default:
        // The stand-up's script uses none of the others.
        return "?";
    }
}

} // namespace

class ScriptedMeetingTest : public CoreFixture {};

// The stand-up of the default world, played for 60 simulated seconds: every step of its script reaches
// the meeting core's services, in script order and at its time.
TEST_F(ScriptedMeetingTest, TheStandUpArrivesInScriptOrderOverSixtySeconds)
{
    talvo::Lifetime lifetime;
    struct Seen {
        double at;
        std::string step;
    };
    std::vector<Seen> seen;
    foundation::MonotonicTime startTime{};
    auto now = [&] { return foundation::toTimeInterval(clock.now() - startTime); };
    auto record = [&](std::string step) { seen.push_back({now(), std::move(step)}); };
    auto nameOf = [](const std::shared_ptr<Participant>& p) {
        return p ? p->name()->value().value_or("") : std::string("?");
    };
    auto watch = [&](std::shared_ptr<const talvo::UntypedProperty> property, std::function<void()> callback) {
        property->onChange(lifetime, std::move(callback));
    };
    std::shared_ptr<Participant> presenter;
    std::shared_ptr<DominantSpeakerManagerProtocol> speaker;
    std::shared_ptr<ChatManagerProtocol> chat;

    // Subscribed where the app subscribes: while it fills the meeting container, before the script runs.
    delegate->onConfigure = [&](const std::shared_ptr<basecore::Container>& container) {
        startTime = clock.now();
        auto roster = container->resolve<RosterManagerProtocol>();
        chat = container->resolve<ChatManagerProtocol>();
        auto content = container->resolve<ContentReceiveManagerProtocol>();
        auto recording = container->resolve<RecordingManagerProtocol>();
        auto controllee = container->resolve<RDCControlleeManagerProtocol>();
        speaker = container->resolve<DominantSpeakerManagerProtocol>();
        ASSERT_TRUE(roster && chat && content && recording && controllee && speaker);
        roster->events().participantEntered.subscribe(lifetime, [&](const std::shared_ptr<Participant>& p) {
            record("join " + nameOf(p));
            auto weak = std::weak_ptr<Participant>(p);
            watch(p->talkDetected(), [&, weak] {
                if (auto p = weak.lock())
                    record(std::string(p->talkDetected()->value() ? "startSpeaking " : "stopSpeaking ") +
                           nameOf(p));
            });
            watch(p->audioRecvLocalMute(), [&, weak] {
                if (auto p = weak.lock())
                    record(std::string(p->audioRecvLocalMute()->value() ? "muteAudio " : "unmuteAudio ") +
                           nameOf(p));
            });
            watch(p->callQuality(), [&, weak] {
                if (auto p = weak.lock())
                    record("callQuality " + nameOf(p));
            });
            watch(p->videoRecv(), [&, weak] {
                if (auto p = weak.lock())
                    record(std::string(p->videoRecv()->value() ? "unmuteVideo " : "muteVideo ") + nameOf(p));
            });
        });
        roster->events().participantLeft.subscribe(
            lifetime, [&](const std::shared_ptr<Participant>& p) { record("leave " + nameOf(p)); });
        chat->events().newChatMessageRecieved.subscribe(
            lifetime, [&](const ChatNotification& n) { record("chat " + n.message->senderName); });
        container->resolve<PrivateChatManagerProtocol>()->events().newChatMessageRecieved.subscribe(
            lifetime,
            [&](const PrivateChatNotification& n) { record("privateChat " + nameOf(n.participant)); });
        watch(content->currentPresenter(), [&, content] {
            auto current = content->currentPresenter()->value();
            record(current ? "startSharing " + nameOf(current) : "stopSharing " + nameOf(presenter));
            presenter = current;
        });
        watch(controllee->requester(), [&, controllee] {
            if (auto requester = controllee->requester()->value())
                record("requestRemoteControl " + nameOf(requester));
        });
        watch(recording->recording(), [&, recording] {
            record(recording->recording()->value() ? "startRecording" : "stopRecording");
        });
    };
    ASSERT_TRUE(joinAndWait(information("100200300")));
    ASSERT_TRUE(speaker);

    clock.advance(60'000);

    // The script, in delivery order: time, then world order, then each participant's steps.
    struct Expected {
        double at;
        std::size_t participant;
        std::size_t index;
        std::string step;
    };
    std::vector<Expected> expected;
    const auto& participants = service->meeting("100200300")->participants;
    for (std::size_t p = 0; p < participants.size(); ++p) {
        for (std::size_t s = 0; s < participants[p].steps.size(); ++s) {
            const auto& step = participants[p].steps[s];
            if (step.at > 60)
                continue; // after the sixty seconds watched
            // Control input and its end concern a control session; none runs in this meeting.
            if (step.action == simservice::ScriptAction::remoteControlInput ||
                step.action == simservice::ScriptAction::revokeRemoteControl)
                continue;
            std::string text = stepName(step.action);
            bool anonymous = step.action == simservice::ScriptAction::startRecording ||
                             step.action == simservice::ScriptAction::stopRecording;
            if (!anonymous)
                text += " " + participants[p].name;
            expected.push_back({step.at, p, s, text});
        }
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Expected& a, const Expected& b) { return a.at < b.at; });

    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].step, expected[i].step) << "step " << i;
        EXPECT_NEAR(seen[i].at, expected[i].at, 0.01) << seen[i].step;
    }
    EXPECT_EQ(speaker->dominantSpeaker()->value()->name()->value(), "Iris Ito");
    EXPECT_EQ(chat->unreadCount()->value(), 5);
    lifetime.end();
}

TEST_F(ScriptedMeetingTest, TheLargeMeetingHasItsTwentyFiveParticipants)
{
    ASSERT_TRUE(joinAndWait(information("400500600")));
    clock.advance(3000);
    auto roster = meetingService<RosterManagerProtocol>();
    EXPECT_EQ(roster->participants()->value().size(), 26u); // with the local participant
    EXPECT_TRUE(roster->selfParticipant()->value()->isSelf());
    auto absence = meetingService<VideoAbsenceManagerProtocol>();
    EXPECT_EQ(absence->participantCount()->value(), 26);
    EXPECT_FALSE(absence->noModerator()->value());
    EXPECT_FALSE(absence->noSharing()->value()); // Mia shares from the first second
}

// The stand-up's roster as the people tab reads it: a newcomer is entering for the world's time
// (2 s by default), a participant's own mute sets its local flags, the script sets call quality, and
// everyone has a stable id of its own.
TEST_F(ScriptedMeetingTest, TheStandUpsRosterDetails)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto roster = meetingService<RosterManagerProtocol>();
    auto byName = [&](const std::string& name) -> std::shared_ptr<Participant> {
        for (const auto& p : roster->participants()->value()) {
            if (p->name()->value() == name)
                return p;
        }
        return nullptr;
    };
    clock.advance(20'500);
    auto iris = byName("Iris Ito");
    ASSERT_TRUE(iris);
    EXPECT_TRUE(iris->isEntering()->value());
    clock.advance(1'000);
    EXPECT_TRUE(iris->isEntering()->value());
    clock.advance(1'000);
    EXPECT_FALSE(iris->isEntering()->value());
    EXPECT_TRUE(iris->audioRecvLocalMute()->value()) << "joined muted by itself";
    EXPECT_FALSE(iris->audioRecvRemoteMute()->value());

    EXPECT_EQ(byName("Grace Green")->callQuality()->value(), 5);
    clock.advance(20'000); // 42.5 s
    EXPECT_EQ(byName("Grace Green")->callQuality()->value(), 1);
    auto frank = byName("Frank Foster");
    EXPECT_TRUE(frank->audioRecvLocalMute()->value());
    EXPECT_FALSE(frank->audioRecvRemoteMute()->value());
    EXPECT_TRUE(byName("Grace Green")->videoRecvLocalMute()->value());

    std::set<std::string> ids;
    for (const auto& p : roster->participants()->value()) {
        ASSERT_TRUE(p->braskGuid()->value());
        EXPECT_FALSE(p->braskGuid()->value()->empty());
        ids.insert(*p->braskGuid()->value());
    }
    EXPECT_EQ(ids.size(), roster->participants()->value().size());
}

// The stand-up's private chat: Henry writes to the local participant, answers a private message after
// his delay while he is there, and nobody else answers; once he has left, nothing comes back.
TEST_F(ScriptedMeetingTest, PrivateMessagesReachTheServiceAndTheScriptedAnswerComesBack)
{
    ASSERT_TRUE(joinAndWait(information("100200300")));
    auto roster = meetingService<RosterManagerProtocol>();
    auto privateChat = meetingService<PrivateChatManagerProtocol>();
    EXPECT_TRUE(privateChat->privateChatAvailable()->value());
    clock.advance(12'500);
    auto byName = [&](const std::string& name) -> std::shared_ptr<Participant> {
        for (const auto& p : roster->participants()->value())
            if (p->name()->value() == name)
                return p;
        return nullptr;
    };
    auto henry = byName("Henry Hughes");
    auto frank = byName("Frank Foster");
    ASSERT_TRUE(henry && frank);
    ASSERT_EQ(privateChat->conversation(henry)->value().size(), 1u);
    EXPECT_EQ(privateChat->conversation(henry)->value()[0]->messageText, "Could you send me the deck?");
    EXPECT_EQ(privateChat->unreadTotal()->value(), 1);
    // A conversation nobody has written in yet is there, empty.
    EXPECT_TRUE(privateChat->conversation(frank)->value().empty());

    privateChat->send("Here it is", henry);
    privateChat->send("Hello Frank", frank);
    EXPECT_EQ(privateChat->conversation(henry)->value().size(), 2u); // the own message at once
    clock.advance(1'100);
    const auto& withHenry = privateChat->conversation(henry)->value();
    ASSERT_EQ(withHenry.size(), 3u);
    EXPECT_EQ(withHenry[2]->messageText, "Got it, thanks!");
    EXPECT_FALSE(withHenry[2]->sentBySelf);
    EXPECT_EQ(privateChat->conversation(frank)->value().size(), 1u); // Frank has no answer
    EXPECT_EQ(privateChat->conversationPartners()->value().size(), 2u);

    clock.advance(46'000); // Henry leaves at 58 s
    EXPECT_FALSE(byName("Henry Hughes"));
    privateChat->send("Are you still there?", henry);
    clock.advance(2'000);
    EXPECT_EQ(privateChat->conversation(henry)->value().size(), 4u);
    EXPECT_EQ(privateChat->conversation(henry)->value().back()->messageText, "Are you still there?");
}

TEST_F(ScriptedMeetingTest, AMeetingCanTurnPrivateChatOff)
{
    ASSERT_TRUE(joinAndWait(information("300400500", "4321")));
    EXPECT_FALSE(meetingService<PrivateChatManagerProtocol>()->privateChatAvailable()->value());
}

// Where the enterprise has smart meetings, the smart meeting and the recording go together: one
// started or stopped here records or stops recording, and Erin's recording (30 s to 55 s) runs one.
TEST_F(ScriptedMeetingTest, TheStandUpsSmartMeetingRunsWithTheRecording)
{
    ASSERT_TRUE(joinAndWait(information("100200300", "5555")));
    auto container = joinManager->currentMeetingContainer();
    ASSERT_TRUE(container);
    auto smart = container->resolveRequired<SmartMeetingManagerProtocol>();
    auto recording = container->resolveRequired<RecordingManagerProtocol>();
    ASSERT_TRUE(smart->featureAvailable()->value());
    const auto state = [&] {
        return std::pair{smart->isSmartMeetingActive()->value(), recording->recording()->value()};
    };
    EXPECT_EQ(state(), std::pair(false, false));

    smart->start();
    EXPECT_EQ(state(), std::pair(true, true));
    smart->stop();
    EXPECT_EQ(state(), std::pair(false, false));

    clock.advance(31'000);
    EXPECT_EQ(state(), std::pair(true, true)) << "Erin's recording";
    clock.advance(25'000);
    EXPECT_EQ(state(), std::pair(false, false)) << "Erin stopped it";
}
