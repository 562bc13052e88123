#include "frameworks/common/OutlookMeetingManagerV2.h"

#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

using namespace common;
using Error = OutlookMeetingManagerV2Error;
using Automation = OutlookClientV2::Automation;

TEST(OutlookMeetingManagerV2, EachLoadReportsWhatTheDesktopsOutlookAllows)
{
    struct Case {
        OutlookClientV2::Desktop desktop;
        std::optional<Error> error;
    };
    for (const auto& c : {Case{{false, false, Automation::granted}, Error::outlookNotInstalled},
                          Case{{true, false, Automation::granted}, Error::outlookNotRunning},
                          Case{{true, true, Automation::notDetermined}, Error::notAllowedToControlOutlook},
                          Case{{true, true, Automation::denied}, Error::notAllowedToControlOutlook},
                          Case{{true, true, Automation::granted}, std::nullopt}}) {
        foundation::TestClock clock;
        auto client = std::make_shared<OutlookClientV2>(c.desktop);
        OutlookMeetingManagerV2 manager(client, nullptr);
        bool loaded = false;
        manager.fetchUpcomingMeetings([&](std::vector<UpcomingMeeting>) { loaded = true; }, [] {});
        clock.runUntilIdle();
        EXPECT_TRUE(loaded);
        EXPECT_EQ(manager.error()->value(), c.error)
            << c.desktop.installed << c.desktop.running << static_cast<int>(c.desktop.automation);
        // Launching a stopped Outlook has it running; the next load no longer says otherwise.
        if (c.error == Error::outlookNotRunning) {
            bool launched = false;
            EXPECT_FALSE(client->launchOutlook([&] { launched = true; }));
            EXPECT_TRUE(launched);
            manager.fetchUpcomingMeetings([](std::vector<UpcomingMeeting>) {}, [] {});
            EXPECT_EQ(manager.error()->value(), std::nullopt);
        }
    }
    bool allowed = true;
    EXPECT_EQ(OutlookClientV2().checkAutomationPermission(false, allowed), OutlookErrorV2::notInstalled);
    EXPECT_FALSE(allowed);
    EXPECT_EQ(OutlookClientV2().launchOutlook([] {}), OutlookErrorV2::notInstalled);
}

TEST(OutlookMeetingManagerV2, AGrantInTheDesktopsSettingsReachesTheNextLoad)
{
    foundation::TestClock clock;
    auto program = std::make_shared<simservice::SimulatedOutlook>(
        simservice::SimulatedOutlook::State{true, false, Automation::denied, true});
    auto client = std::make_shared<OutlookClientV2>(program);
    OutlookMeetingManagerV2 manager(client, nullptr);
    manager.fetchUpcomingMeetings([](std::vector<UpcomingMeeting>) {}, [] {});
    EXPECT_EQ(manager.error()->value(), Error::outlookNotRunning);

    // Started through the client, granted through the settings: one program, seen by both.
    EXPECT_FALSE(client->launchOutlook(nullptr));
    EXPECT_TRUE(program->state().running);
    manager.fetchUpcomingMeetings([](std::vector<UpcomingMeeting>) {}, [] {});
    EXPECT_EQ(manager.error()->value(), Error::notAllowedToControlOutlook);
    program->openAutomationPane();
    bool allowed = false;
    EXPECT_FALSE(client->checkAutomationPermission(false, allowed));
    EXPECT_TRUE(allowed);
    manager.fetchUpcomingMeetings([](std::vector<UpcomingMeeting>) {}, [] {});
    EXPECT_EQ(manager.error()->value(), std::nullopt);
    clock.runUntilIdle();
}
