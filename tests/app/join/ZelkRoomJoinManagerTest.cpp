/*
 * Checks how joinRoom turns the signed-in user's own room into a join request, with a recorder
 * standing where requests would go out. The fixture shares three fakes with the manager, so a test
 * sets the session and the room and then reads what arrived in joins. When the room ID is already
 * there the request goes out during the call; otherwise the call leaves a wait behind, which
 * room->load ends.
 */
#include "app/join/ZelkRoomJoinManager.h"

#include "app/join/MeetingStartSources.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/RoomFakes.h"
#include "tests/app/support/SessionFakes.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

const basecore::Cluster kProduction = basecore::Cluster::fromCluster(basecore::KnownClusterType::production);

class ZelkRoomJoinManagerTest : public ::testing::Test {
protected:
    ZelkRoomJoinManagerTest()
    {
        session->signedInFlag->setValue(true);
        session->setCluster(kProduction);
        session->name->setValue("Alice Andersen");
    }

    // Members are built in this order before the constructor body runs. The manager comes last
    // because it is given the three fakes above it, so moving it up would hand it empty pointers.
    std::shared_ptr<apptest::RecordingZelkJoinManager> joins =
        std::make_shared<apptest::RecordingZelkJoinManager>();
    std::shared_ptr<apptest::FakeUserSession> session = std::make_shared<apptest::FakeUserSession>();
    std::shared_ptr<apptest::FakeRoomManager> room = std::make_shared<apptest::FakeRoomManager>();
    std::shared_ptr<ZelkRoomJoinManager> manager =
        std::make_shared<ZelkRoomJoinManager>(joins, session, room);
};

} // namespace

TEST_F(ZelkRoomJoinManagerTest, AKnownRoomIsJoinedAtOnceWithTheUsersNameAndCluster)
{
    room->id->setValue("111222333");
    manager->joinRoom(ZelkJoinMode::screenShareOnly, MeetingStartSources::personalMeeting());
    ASSERT_EQ(joins->joins.size(), 1u);
    // Comparing the whole struct also catches a title, passcode or enterprise ID that was filled
    // in by mistake.
    const ZelkJoinInformation expected{
        .meetingTitle = std::nullopt,
        .meetingID = "111222333",
        .passcode = std::nullopt,
        .name = "Alice Andersen",
        .cluster = kProduction,
        .joinMode = ZelkJoinMode::screenShareOnly,
        .source = MeetingStartSources::personalMeeting(),
        .meetingEnterpriseID = std::nullopt,
    };
    EXPECT_EQ(joins->joins.front(), expected);
}

TEST_F(ZelkRoomJoinManagerTest, ASignedOutUserGetsNoJoinNowOrLater)
{
    session->signedInFlag->setValue(false);
    manager->joinRoom(ZelkJoinMode::useAudioPreference, std::nullopt);
    // Loading the room afterwards shows that the signed-out request was dropped, not just held
    // back until an ID came.
    room->load("111222333");
    EXPECT_TRUE(joins->joins.empty());
}

TEST_F(ZelkRoomJoinManagerTest, EachRequestWaitsForTheRoomAndReadsItWhenItLoads)
{
    manager->joinRoom(ZelkJoinMode::useAudioPreference, MeetingStartSources::personalMeeting());
    manager->joinRoom(ZelkJoinMode::phone, MeetingStartSources::touchbarPersonalMeeting());
    // A skip made right after the request comes before the join: the join manager clears it then.
    joins->skipJoinDelay();
    EXPECT_TRUE(joins->joins.empty());
    session->name->setValue("Alice A.");
    room->load("111222333");
    ASSERT_EQ(joins->joins.size(), 2u) << "one join for each waiting request";
    EXPECT_EQ(joins->joins[0].joinMode, ZelkJoinMode::useAudioPreference);
    EXPECT_EQ(joins->joins[1].joinMode, ZelkJoinMode::phone);
    EXPECT_EQ(joins->joins[1].source, MeetingStartSources::touchbarPersonalMeeting());
    EXPECT_EQ(joins->joins[0].name, "Alice A.") << "read when the join goes out";
    room->load("444555666");
    EXPECT_EQ(joins->joins.size(), 2u) << "each wait is for one load only";
}

// What is missing goes out missing (the service's refusal is then shown as the join's error); a
// session without a cluster asks on the production cluster.
TEST_F(ZelkRoomJoinManagerTest, ARoomWithoutAMeetingIDOrClusterIsStillAskedFor)
{
    manager->joinRoom(ZelkJoinMode::useAudioPreference, std::nullopt);
    room->load(std::nullopt);
    ASSERT_EQ(joins->joins.size(), 1u);
    EXPECT_EQ(joins->joins[0].meetingID, std::nullopt);

    session->setCluster(std::nullopt);
    // The ID is set directly this time, so the second request takes the immediate path while the
    // first went through a wait. Both paths have to cope with a missing value.
    room->id->setValue("111222333");
    manager->joinRoom(ZelkJoinMode::useAudioPreference, std::nullopt);
    ASSERT_EQ(joins->joins.size(), 2u);
    EXPECT_EQ(joins->joins[1].cluster, kProduction);
    EXPECT_EQ(joins->joins[1].meetingID, "111222333");
}

TEST_F(ZelkRoomJoinManagerTest, AWaitEndsWithTheManager)
{
    manager->joinRoom(ZelkJoinMode::useAudioPreference, std::nullopt);
    // The request is still waiting here. If the wait kept the manager alive, this reset would not
    // destroy it and the load below would record a join.
    manager.reset();
    room->load("111222333");
    EXPECT_TRUE(joins->joins.empty());
}
