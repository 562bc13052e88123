/*
 * Each case plays a string of key and mute steps against a new root view model in one joined
 * meeting, then compares the final mute state and the number of push-to-talk log lines.
 */
#include "tests/app/support/InMeetingFixture.h"
#include "tests/support/foundation/LogCapture.h"

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// d: space down, u: space up, m: the user clicks mute (toggles) while the key is held.
struct PushToTalkCase {
    const char* name;
    bool startMuted;
    std::string steps;
    bool endMuted;
    // The line counts tell a real start or end from an ignored key, which the mute state alone
    // cannot show.
    int startedLines;
    int endedLines;
};

// Traced for "dumu": down unmutes, up mutes, the click unmutes, and the last up finds no
// push-to-talk running. It ends unmuted with one line of each kind.
const PushToTalkCase kCases[] = {
    {"muted: down unmutes, up mutes again", true, "du", true, 1, 1},
    {"auto-repeated downs are absorbed", true, "dddu", true, 1, 1},
    {"unmuted: nothing happens and nothing is logged", false, "du", false, 0, 0},
    {"a lone key-up does nothing", true, "u", true, 0, 0},
    {"muting while held: the state already matches, so nothing is set", true, "dmu", true, 1, 1},
    {"unmuting by hand after a push-to-talk: a later key-up logs nothing", true, "dumu", false, 1, 1},
    {"two push-to-talks", true, "dudu", true, 2, 2},
};

class PushToTalkTest : public inmeetingtest::InMeetingFixture {};

} // namespace

TEST_F(PushToTalkTest, Sequences)
{
    ASSERT_TRUE(join());
    // The counted lines are logged at debug level. The level is global, so it is set back to info
    // at the end.
    foundation::Log::setLevel(foundation::LogLevel::debug);
    for (const auto& testCase : kCases) {
        setAudioMuted(testCase.startMuted);
        ASSERT_EQ(audioMuted(), testCase.startMuted) << testCase.name;
        // A new model per case carries over no held key.
        auto model = app::InMeetingRootViewModel::create(container);
        testsupport::LogCapture log;
        for (char step : testCase.steps) {
            if (step == 'd')
                model->startPushToTalk();
            else if (step == 'u')
                model->stopPushToTalk();
            else
                setAudioMuted(!audioMuted());
            clock.advance(100);
        }
        EXPECT_EQ(audioMuted(), testCase.endMuted) << testCase.name;
        auto debug = log.messages(foundation::LogLevel::debug);
        EXPECT_EQ(std::count(debug.begin(), debug.end(), "Push to talk started"), testCase.startedLines)
            << testCase.name;
        EXPECT_EQ(std::count(debug.begin(), debug.end(), "Push to talk ended"), testCase.endedLines)
            << testCase.name;
        EXPECT_FALSE(model->currentlyPushToTalking()) << testCase.name;
    }
    foundation::Log::setLevel(foundation::LogLevel::info);
}
