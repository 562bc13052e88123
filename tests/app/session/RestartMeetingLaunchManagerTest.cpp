/*
 * Tests how a meeting survives an application restart. While a join is under way the manager
 * remembers what the core announced; restartIntoMeeting() writes that as a JSON record to the
 * defaults and the passcode to the keychain, then asks for the restart. A manager made afterwards
 * reads both back, hands the join to the Zelk join manager and removes them. The fakes are shared
 * through the fixture, so a second manager on the same ones plays the restarted application.
 */
#include "app/session/RestartMeetingLaunchManager.h"
#include "app/session/RejoinMeetingInfo.h"
#include "tests/app/session/SessionFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace sessiontest;
using app::RejoinMeetingInfo;
using app::RestartMeetingLaunchManager;
using app::ZelkJoinMode;
using basecore::Cluster;
using basecore::KnownClusterType;

// The defaults key of the record. The tests also write to it directly to present records of their
// own.
constexpr std::string_view kKey = "launchMeetingInfo";

// Counts the requests instead of restarting, so the test process goes on and can check what was
// stored.
class FakeRestart final : public app::ApplicationRestartProtocol {
public:
    void restartApplication() override { ++restarts; }
    int restarts = 0;
};

TEST(RejoinMeetingInfo, RoundTripAndFailures)
{
    const RejoinMeetingInfo full{"123", std::nullopt, "https://eu.corvana.example", "phone", "Ada"};
    EXPECT_EQ(RejoinMeetingInfo::fromJsonText(full.jsonText()).value(), full);
    // Absent members are left out.
    EXPECT_EQ((RejoinMeetingInfo{"1", std::nullopt, std::nullopt, std::nullopt, std::nullopt}.jsonText()),
              R"({"meetingID":"1"})");
    // An object without members is a valid record in which everything is absent; whether it can be
    // joined is decided later, by the manager.
    EXPECT_EQ(RejoinMeetingInfo::fromJsonText("{}").value(), RejoinMeetingInfo{});
    // An older record's passcode member is read.
    EXPECT_EQ(RejoinMeetingInfo::fromJsonText(R"({"meetingID":"1","passcode":"9","extra":true})").value(),
              (RejoinMeetingInfo{"1", "9", std::nullopt, std::nullopt, std::nullopt}));
    // Covers text that is no JSON, a top level that is no object and a known member of the wrong
    // type. One bad member rejects the record as a whole, whereas an unknown one such as "extra"
    // above is ignored.
    for (std::string_view bad :
         {"", "not json", "[1]", "\"text\"", R"({"meetingID":1})", R"({"name":false})"})
        EXPECT_FALSE(RejoinMeetingInfo::fromJsonText(bad)) << bad;
}

class RestartTest : public ::testing::Test {
protected:
    // Managers made here share the same stores and fakes, so state can pass from one to the next
    // only through those.
    std::shared_ptr<RestartMeetingLaunchManager> make()
    {
        return RestartMeetingLaunchManager::create(defaults, keychain, core, zelk, restart);
    }
    // The core announces a join, as it does before joining.
    void announce(clientcore::JoinInformation info)
    {
        // The order matters to the manager under test: the state leaves idle first, then the
        // join's details arrive, then the state moves on to joining.
        core->state->setValue(clientcore::MeetingState::preparingJoin);
        core->joinEvents.beforeJoining.trigger(info);
        core->state->setValue(clientcore::MeetingState::joining);
    }
    std::optional<std::string> keychainPasscode() const
    {
        const auto item = RestartMeetingLaunchManager::passcodeKeychainItem();
        auto found = keychain->items.find(item.service + "/" + item.account);
        // The fake keychain files its items under "service/account". Returns nothing when the item
        // is missing, which is different from an empty passcode.
        return found == keychain->items.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
    std::shared_ptr<FakeKeychain> keychain = std::make_shared<FakeKeychain>();
    std::shared_ptr<FakeMeetingJoinManager> core = std::make_shared<FakeMeetingJoinManager>();
    std::shared_ptr<RecordingZelkJoinManager> zelk = std::make_shared<RecordingZelkJoinManager>();
    std::shared_ptr<FakeRestart> restart = std::make_shared<FakeRestart>();
};

TEST_F(RestartTest, RestartAndRejoinCarryTheMeetingWithThePasscodeOnlyInTheKeychain)
{
    {
        // Lives only in this block, so nothing that the next manager knows can come from this
        // one's memory.
        auto manager = make();
        clientcore::JoinInformation info;
        info.meetingID = "123456789";
        info.passcode = "4242";
        info.name = "Ada";
        info.cluster = Cluster::withWebURL(*foundation::URL::fromString("https://eu.corvana.example"));
        info.clientJoinMode = clientcore::ClientJoinMode::phone;
        announce(info);
        manager->restartIntoMeeting();
    }
    EXPECT_EQ(restart->restarts, 1);
    const auto text = defaults->string(kKey);
    ASSERT_TRUE(text);
    // Searches the raw text rather than a parsed member, so the passcode would be found wherever
    // it had been written in the record.
    EXPECT_EQ(text->find("4242"), std::string::npos);
    EXPECT_EQ(keychainPasscode(), "4242");

    // Stands for the application after the restart.
    auto next = make();
    ASSERT_TRUE(next->shouldJoinMeeetingAfterRestart());
    next->joinMeetingAfterRestart();
    ASSERT_EQ(zelk->joins.size(), 1u);
    const auto& join = zelk->joins[0];
    EXPECT_EQ(join.meetingID, "123456789");
    EXPECT_EQ(join.passcode, "4242");
    EXPECT_EQ(join.name, "Ada");
    EXPECT_EQ(join.cluster, Cluster::withWebURL(*foundation::URL::fromString("https://eu.corvana.example")));
    EXPECT_EQ(join.joinMode, ZelkJoinMode::phone);
    // The join names the restart as its source, not the way the meeting was first entered.
    EXPECT_EQ(join.source, app::MeetingStartSources::restartIntoMeetingLaunch());
    // The record has no member for a title or an enterprise ID, so both are empty after a restart.
    EXPECT_FALSE(join.meetingTitle);
    EXPECT_FALSE(join.meetingEnterpriseID);
    // Used once: record and passcode are gone.
    EXPECT_FALSE(next->shouldJoinMeeetingAfterRestart());
    // Checks the raw object, because a leftover empty string would also make the question above
    // answer no.
    EXPECT_FALSE(defaults->object(kKey));
    EXPECT_FALSE(keychainPasscode());
}

TEST_F(RestartTest, NoRememberedJoinMeansNoRestart)
{
    auto manager = make();
    // No join has been announced yet, so there is nothing to carry over and the call does nothing.
    manager->restartIntoMeeting();
    clientcore::JoinInformation info;
    info.meetingID = "1";
    announce(info);
    core->state->setValue(clientcore::MeetingState::inMeeting);
    // The meeting is over. Returning to idle drops the remembered join, so a later call cannot
    // restart into a meeting already left.
    core->state->setValue(clientcore::MeetingState::idle);
    manager->restartIntoMeeting();
    EXPECT_EQ(restart->restarts, 0);
    EXPECT_FALSE(defaults->object(kKey));
}

TEST_F(RestartTest, JoinModesAreWrittenAsTheirNamesOrUndetermined)
{
    using clientcore::ClientJoinMode;
    const std::pair<ClientJoinMode, std::string_view> cases[] = {
        {ClientJoinMode::computer, "computer"},
        {ClientJoinMode::phone, "phone"},
        {ClientJoinMode::screenShareOnly, "screenShareOnly"},
        {ClientJoinMode::roomSystem, "roomSystem"},
        {ClientJoinMode::undetermined, "undetermined"},
    };
    // One manager goes through all modes, and a newly announced join replaces the remembered one.
    // The state never returns to idle between the rounds.
    auto manager = make();
    for (const auto& [mode, text] : cases) {
        clientcore::JoinInformation info;
        info.meetingID = "1";
        info.clientJoinMode = mode;
        announce(info);
        manager->restartIntoMeeting();
        // Parses the stored record again, so the mode is checked as a reader of the record would
        // see it.
        EXPECT_EQ(RejoinMeetingInfo::fromJsonText(*defaults->string(kKey)).value().joinMode, text);
        // A join without a passcode leaves no earlier passcode behind.
        EXPECT_FALSE(keychainPasscode());
    }
}

TEST_F(RestartTest, StoredRecordsTable)
{
    const Cluster production = Cluster::fromCluster(KnownClusterType::production);
    struct Case {
        std::string stored;
        // Saved to the keychain before the join; nothing leaves the keychain empty for that row.
        std::optional<std::string> keychainPasscode;
        // Nothing when no join is expected.
        std::optional<app::ZelkJoinInformation> join;
    };
    const auto source = app::MeetingStartSources::restartIntoMeetingLaunch();
    // Fills in what the rows have in common: the source is the restart, and the first and last
    // members stay empty.
    auto join = [&](std::string id, std::optional<std::string> passcode, Cluster cluster, ZelkJoinMode mode,
                    std::optional<std::string> name = std::nullopt) {
        return app::ZelkJoinInformation{std::nullopt,    std::move(id),      std::move(passcode),
                                        std::move(name), std::move(cluster), mode,
                                        source,          std::nullopt};
    };
    // An ID must be all digits and not too large: twenty nines exceed the 64-bit range and are
    // refused. A missing or empty cluster means production, but one that is given and fails the
    // check cancels the join instead of falling back. A missing or unknown join mode such as
    // "useAudioPrefs" becomes useAudioPreference, while "undetermined" is a known name and is
    // kept.
    const std::vector<Case> cases = {
        {R"({"meetingID":"12ab"})", std::nullopt, std::nullopt},
        {R"({"meetingID":""})", std::nullopt, std::nullopt},
        {R"({"meetingID":"99999999999999999999"})", std::nullopt, std::nullopt},
        {R"({"name":"Ada"})", std::nullopt, std::nullopt},
        {R"({"meetingID":12})", std::nullopt, std::nullopt},
        {"not json", std::nullopt, std::nullopt},
        {R"({"meetingID":"7"})", std::nullopt,
         join("7", std::nullopt, production, ZelkJoinMode::useAudioPreference)},
        {R"({"meetingID":"7","cluster":"","joinMode":"phone","name":"Ada"})", "11",
         join("7", "11", production, ZelkJoinMode::phone, "Ada")},
        {R"({"meetingID":"7","joinMode":"useAudioPrefs"})", std::nullopt,
         join("7", std::nullopt, production, ZelkJoinMode::useAudioPreference)},
        {R"({"meetingID":"7","joinMode":"undetermined"})", std::nullopt,
         join("7", std::nullopt, production, ZelkJoinMode::undetermined)},
        // The record's cluster passes the check of a launched meeting's: the service's hosts, https only.
        {R"({"meetingID":"7","cluster":"https://eu.corvana.example"})", std::nullopt,
         join("7", std::nullopt,
              Cluster::withWebURL(*foundation::URL::fromString("https://eu.corvana.example")),
              ZelkJoinMode::useAudioPreference)},
        {R"({"meetingID":"7","cluster":"http://eu.corvana.example"})", std::nullopt, std::nullopt},
        {R"({"meetingID":"7","cluster":"https://elsewhere.example"})", std::nullopt, std::nullopt},
        // A record's own passcode wins over the keychain's.
        {R"({"meetingID":"7","passcode":"5"})", "11",
         join("7", "5", production, ZelkJoinMode::useAudioPreference)},
    };
    auto manager = make();
    for (const auto& c : cases) {
        // The fake collects joins across rows, so the size check needs a fresh start.
        zelk->joins.clear();
        defaults->set(foundation::PropertyValue(c.stored), kKey);
        if (c.keychainPasscode)
            keychain->savePassword(RestartMeetingLaunchManager::passcodeKeychainItem(), *c.keychainPasscode);
        // Holds for the broken rows too: the question looks only for non-empty text, and the
        // record is parsed when the join is made.
        ASSERT_TRUE(manager->shouldJoinMeeetingAfterRestart());
        manager->joinMeetingAfterRestart();
        if (c.join) {
            ASSERT_EQ(zelk->joins.size(), 1u) << c.stored;
            EXPECT_EQ(zelk->joins[0], *c.join) << c.stored;
        } else {
            EXPECT_TRUE(zelk->joins.empty()) << c.stored;
        }
        // A record is used up even if it led to no join, so a broken one is not tried again at the
        // next launch.
        EXPECT_FALSE(manager->shouldJoinMeeetingAfterRestart()) << c.stored;
        // Also holds when the record's own passcode was used: the last row joins with "5", and the
        // unused "11" is removed as well. This leaves the keychain empty for the following row.
        EXPECT_FALSE(keychainPasscode()) << c.stored;
    }
}

TEST_F(RestartTest, EmptyOrMissingRecordMeansNothingToJoin)
{
    auto manager = make();
    EXPECT_FALSE(manager->shouldJoinMeeetingAfterRestart());
    defaults->set(foundation::PropertyValue(std::string()), kKey);
    EXPECT_FALSE(manager->shouldJoinMeeetingAfterRestart());
    // Asking leaves the stored value as it is; it is the join that clears the record.
    EXPECT_EQ(defaults->string(kKey), "");
    // A value of another type is no record either.
    defaults->set(foundation::PropertyValue(true), kKey);
    EXPECT_FALSE(manager->shouldJoinMeeetingAfterRestart());
}

TEST_F(RestartTest, UnavailableKeychainCostsOnlyThePasscode)
{
    auto manager = make();
    clientcore::JoinInformation info;
    info.meetingID = "3";
    info.passcode = "secret";
    announce(info);
    // Set after the join is announced and before the restart, so it is the saving of the passcode
    // that fails.
    keychain->unavailable = true;
    manager->restartIntoMeeting();
    EXPECT_EQ(restart->restarts, 1);
    // The passcode is given up rather than written to the defaults as a substitute.
    EXPECT_EQ(defaults->string(kKey)->find("secret"), std::string::npos);
    // The same manager is used for the second half, as the record is read from the defaults in
    // either case.
    manager->joinMeetingAfterRestart();
    ASSERT_EQ(zelk->joins.size(), 1u);
    EXPECT_EQ(zelk->joins[0].meetingID, "3");
    // The join goes ahead without a passcode, so a failed keychain read does not cancel it.
    EXPECT_FALSE(zelk->joins[0].passcode);
    // The record is removed even though the keychain is still unavailable, so the join is not
    // repeated.
    EXPECT_FALSE(manager->shouldJoinMeeetingAfterRestart());
}

} // namespace
