/*
 * Builds a small world of accounts, meetings and phone numbers and returns it by value, so one
 * test's changes do not reach another. The records are tied together by plain identifiers, not
 * pointers: 7 links accounts to the enterprise, 11 links meetings to Ann, and 111222333 links her
 * room, the meeting and the schedule entry. A change to one of these values has to be made
 * wherever it is repeated.
 */
#pragma once

#include "frameworks/simservice/PasswordHash.h"
#include "frameworks/simservice/SimService.h"

#include <chrono>
#include <string>

// The simulated service's world that the tests of the REST client and of sign-in share: one cluster,
// one enterprise (7, with features and branding), a password user (Ann, 11, with a personal room and a
// scheduled meeting), a single-sign-on user (Bob, 12), a fraud-locked user (Carol, 13) and two dial-in
// numbers. Tests that need more change their copy.
namespace testsupport {

inline constexpr const char* kWorldWebURL = "https://corvana.example";
inline constexpr const char* kWorldServiceURL = "https://api.corvana.example";
// A fixed salt keeps the password hashes the same from run to run.
inline constexpr const char* kWorldSalt = "00112233445566778899aabbccddeeff";

inline simservice::World accountsWorld()
{
    using namespace simservice;
    World world;
    world.clusters.push_back({ClusterKind::production, "Corvana", kWorldWebURL, kWorldServiceURL});
    Enterprise enterprise;
    enterprise.id = 7;
    enterprise.name = "Example Corp";
    enterprise.features = {"chat"};
    // One flag is on and one off, so a test can tell a flag's value from its mere presence.
    enterprise.appOwnerFeatureFlags = {{"merge_join_buttons", true}, {"calendar_import", false}};
    enterprise.branding.primaryColor = "#112233";
    enterprise.branding.logoURL = "https://corvana.example/logo.png";
    enterprise.branding.customBranding =
        CustomBranding{"https://corvana.example/logo.png", std::nullopt, std::nullopt};
    world.enterprises.push_back(enterprise);

    Account ann;
    ann.id = 11;
    ann.userName = "ann@example.com";
    ann.displayName = "Ann Marie Lee";
    ann.passwordHash = PasswordHash::makeWithSalt("ann-pass", kWorldSalt, 1000);
    ann.enterpriseID = 7;
    ann.email = "ann@example.com";
    // The number and passcode repeat those of the meeting added below; the two records must agree.
    ann.personalRoom = PersonalRoom{"111222333", std::string("1234"), "https://corvana.example/my/ann"};
    world.accounts.push_back(ann);

    // Bob gets no password hash here, only the single-sign-on mark.
    Account bob;
    bob.id = 12;
    bob.userName = "bob@example.com";
    bob.displayName = "Bob";
    bob.singleSignOn = true;
    bob.enterpriseID = 7;
    world.accounts.push_back(bob);

    Account carol;
    carol.id = 13;
    carol.userName = "carol@example.com";
    carol.displayName = "Carol";
    carol.passwordHash = PasswordHash::makeWithSalt("carol-pass", kWorldSalt, 1000);
    // Carol also has a password hash, so a test can give the right password and still meet the
    // lock.
    carol.fraudLocked = true;
    world.accounts.push_back(carol);

    Meeting meeting;
    meeting.meetingID = "111222333";
    meeting.title = "Ann's room";
    meeting.participantPasscode = "1234";
    meeting.ownerAccountID = 11;
    world.meetings.push_back(meeting);
    ScheduledMeeting scheduled;
    scheduled.id = "s1";
    scheduled.ownerAccountID = 11;
    scheduled.title = "Planning";
    scheduled.meetingID = "111222333";
    scheduled.participantWebJoinURL = "https://corvana.example/join/111222333";
    // Fixed times one hour apart: 1,800,003,600 minus 1,800,000,000 is 3,600 seconds. They do not
    // move with the day the tests run.
    scheduled.start = std::chrono::seconds(1'800'000'000);
    scheduled.end = std::chrono::seconds(1'800'003'600);
    world.scheduledMeetings.push_back(scheduled);
    world.dialInNumbers.push_back({"United States", "US", "+1 555 0100", false, std::nullopt, std::nullopt});
    world.dialInNumbers.push_back({"Germany", "DE", "+49 30 0000", true, std::nullopt, std::nullopt});
    return world;
}

} // namespace testsupport
