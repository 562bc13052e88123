/*
 * Checks that passcodes stay out of the saved list of upcoming meetings while the rest of it
 * survives. One test saves a meeting and reads it back; the other places a file with passcodes on
 * disk and lets loading rewrite it. Both look at the raw file as well as the loaded meetings, in a
 * folder cleared before and after each test.
 */
#include "frameworks/common/PersistedUpcomingMeetingManager.h"
#include "frameworks/common/PersistenceManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

using namespace common;

namespace {

class UpcomingMeetingPersistenceTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::remove_all(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A missing file gives an empty string.
    std::string listText() const
    {
        std::ifstream stream(folder / "upcoming-meetings.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("corvana-upcoming-" + std::to_string(getpid()));
    // Initialised from folder, so it has to be declared after it.
    PersistedUpcomingMeetingManager persisted{std::make_shared<PersistenceManager>(folder)};
};

} // namespace

TEST_F(UpcomingMeetingPersistenceTest, TheSavedListHoldsNoPasscodes)
{
    UpcomingMeeting meeting;
    meeting.title = "Partner sync";
    meeting.meetingID = "300400500";
    meeting.startDate = std::chrono::milliseconds(1700000000000);
    meeting.passcode = "4321";
    persisted.saveUpcomingMeetings({meeting});

    EXPECT_EQ(listText().find("4321"), std::string::npos) << listText();
    const auto loaded = persisted.loadUpcomingMeetings();
    ASSERT_EQ(loaded.size(), 1u);
    meeting.passcode.reset();
    EXPECT_EQ(loaded[0], meeting) << "everything else is kept";
}

TEST_F(UpcomingMeetingPersistenceTest, AListSavedWithPasscodesIsRewrittenWithoutThemAndReadWithThem)
{
    const std::string old = R"({"version": 1, "meetings": [)"
                            R"({"meetingID": "300400500", "startDate": 5, "passcode": "4321", "x": 1},)"
                            R"({"meetingID": "100200300", "startDate": 6}, {"passcode": "8765"}]})";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "upcoming-meetings.json") << old;

    const auto loaded = persisted.loadUpcomingMeetings();
    // The third entry has neither meeting ID nor start date, so two of three are returned.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].passcode, "4321") << "this run still joins with it";

    // The rewritten file still holds all three entries and the unknown member "x"; only the
    // passcodes go.
    auto expected = nlohmann::json::parse(old);
    for (auto& entry : expected["meetings"])
        entry.erase("passcode");
    EXPECT_EQ(nlohmann::json::parse(listText()), expected) << "nothing else of it changed";
}
