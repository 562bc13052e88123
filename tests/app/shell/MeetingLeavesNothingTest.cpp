/*
 * Runs five meetings one after another in a single running program, two as a guest and then three
 * signed in, and checks after each that leaving has destroyed what the meeting was made of. Weak
 * pointers are gathered while the meeting runs and judged once its state is idle and the clock has
 * moved on. Sign-in state carries over from round to round.
 */
#include "ProgramFixture.h"

#include "app/services/InMeetingUIServices.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MediaDeviceFeed.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/RDCBystanderManager.h"
#include "frameworks/clientcore/RDCControllerManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"

#include <string>
#include <utility>
#include <vector>

using namespace shelltest;

namespace {

// A meeting joined by its link shows the real in-meeting root, and leaving it must let every object of
// that meeting go.
class MeetingLeavesNothingTest : public ProgramFixture {
protected:
    // The meeting's objects by name, held weakly.
    std::vector<std::pair<std::string, std::weak_ptr<void>>> meetingObjects()
    {
        // Call this only after a successful join: the session is dereferenced at once, and a
        // missing root would give an empty weak pointer that counts as expired without proving
        // anything. The shared pointers used here are locals that end with the call, so the list
        // itself keeps nothing alive.
        std::vector<std::pair<std::string, std::weak_ptr<void>>> objects;
        auto session = joinManager->currentMeetingSession()->value();
        auto container = session->container();
        objects.emplace_back("session", session);
        objects.emplace_back("container", container);
        objects.emplace_back("in-meeting root", shownRoot());
        auto roster = container->resolveRequired<clientcore::RosterManagerProtocol>();
        objects.emplace_back("roster", roster);
        for (const auto& participant : roster->participants()->value())
            objects.emplace_back("participant " + participant->name()->value().value_or("?"), participant);
        objects.emplace_back("video absence manager",
                             container->resolveRequired<clientcore::VideoAbsenceManagerProtocol>());
        objects.emplace_back("remote control manager",
                             container->resolveRequired<clientcore::RDCControllerManagerProtocol>());
        objects.emplace_back("remote control bystander manager",
                             container->resolveRequired<clientcore::RDCBystanderManagerProtocol>());
        objects.emplace_back("widget self view manager",
                             container->resolveRequired<app::WidgetSelfViewUIManagerProtocol>());
        return objects;
    }
};

TEST_F(MeetingLeavesNothingTest, EachMeetingsObjectsGoWhenItIsLeft)
{
    struct Meeting {
        const char* meetingID;
        bool signedIn;
    };
    // The guest rounds have to come first, because nothing signs out between rounds. Both meeting
    // IDs come back later, so joining a meeting again after leaving it is covered too.
    for (const auto& [meetingID, signedIn] :
         {Meeting{"100200300", false}, Meeting{"400500600", false}, Meeting{"100200300", true},
          Meeting{"400500600", true}, Meeting{"100200300", true}}) {
        SCOPED_TRACE(std::string(meetingID) + (signedIn ? ", signed in" : ", as a guest"));
        // Only the third round signs in; the fourth and fifth find the session already signed in.
        if (signedIn && !session()->signedIn()->value()) {
            ASSERT_TRUE(signIn());
        }
        ASSERT_TRUE(joinByLink(meetingID));
        clock.advance(2000); // the meeting runs: video, the roster, the self view
        clock.runUntilIdle();
        auto objects = meetingObjects();
        // Eight entries are fixed, so more than nine means at least two participants are being
        // watched.
        ASSERT_GT(objects.size(), 9u) << "the roster has its participants";
        EXPECT_GT(clientcore::LocalMicrophoneLevel::interestCount(), 0)
            << "the meeting measures the microphone";

        delegate->applicationOpenURLs({"qvxb://end"});
        ASSERT_TRUE(advanceUntil(
            [&] { return joinManager->meetingState()->value() == clientcore::MeetingState::idle; }));
        // Timed or queued work could still hold references when the state turns idle, so it gets
        // another second to finish before the pointers are judged.
        clock.advance(1000);
        clock.runUntilIdle();
        EXPECT_FALSE(shownRoot()) << "the dashboard is back";
        for (const auto& [name, object] : objects)
            EXPECT_TRUE(object.expired()) << name << " is kept after the meeting";
        // The count is static, not tied to one meeting, so a return to zero also keeps the next
        // round's check above zero meaningful.
        EXPECT_EQ(clientcore::LocalMicrophoneLevel::interestCount(), 0)
            << "nothing measures the microphone after the meeting";
    }
}

} // namespace
