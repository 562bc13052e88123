/*
 * Tests the model behind the join form without any view. Values go in through its setters or from
 * the fake defaults and session, and come out as observable properties, as events for the view and
 * as requests on the recording join manager. The outcome of a join comes back in two ways: success
 * through a callback that the recorder stored, failure through an event on the core fake. Several
 * tests depend on that order, since the model treats a failure differently before and after its
 * own joinMeeting call.
 */
#include "JoinFakes.h"

#include "app/joinui/JoinViewViewModel.h"
#include "app/session/ClusterSelectionUIManager.h"
#include "app/session/ClusterSelectionViewModel.h"
#include "app/session/MeetingLinkParser.h"
#include "tests/app/support/SessionFakes.h"

#include <gtest/gtest.h>

namespace {

using app::ZelkJoinMode;
using clientcore::MeetingJoinFailureReason;
using namespace jointest;

class JoinViewViewModelTest : public ::testing::Test {
protected:
    // Each call gives a fresh model over the same fakes. Stored values and the session name must
    // be set before it to count as starting values, and what one round of a loop leaves in the
    // fakes is still there in the next.
    std::shared_ptr<app::JoinViewViewModel> makeModel()
    {
        app::JoinViewViewModel::Services services;
        services.zelkMeetingJoinManager = joinManager;
        services.userDefaultsManager = defaults;
        services.userSession = session;
        services.urlLaunchManager = launches;
        // The real parser is used, so the pasted-link cases cover the parsing as well as the
        // model.
        services.meetingLinkParser = std::make_shared<app::MeetingLinkParser>();
        services.clusterSelectionUIManager = clusterMenus;
        services.applicationState = applicationState;
        services.featureManager = features;
        services.meetingJoinManager = core;
        return app::JoinViewViewModel::create(std::move(services));
    }

    std::shared_ptr<RecordingZelkJoinManager> joinManager = std::make_shared<RecordingZelkJoinManager>();
    std::shared_ptr<FakeUserDefaultsManager> defaults = std::make_shared<FakeUserDefaultsManager>();
    std::shared_ptr<apptest::FakeUserSession> session = std::make_shared<apptest::FakeUserSession>();
    std::shared_ptr<FakeURLLaunchManager> launches = std::make_shared<FakeURLLaunchManager>();
    std::shared_ptr<FakeClusterSelectionUIManager> clusterMenus =
        std::make_shared<FakeClusterSelectionUIManager>();
    std::shared_ptr<FakeApplicationState> applicationState = std::make_shared<FakeApplicationState>();
    std::shared_ptr<FakeFeatureManager> features = std::make_shared<FakeFeatureManager>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
};

TEST_F(JoinViewViewModelTest, JoinIsEnabledByAMeetingIDBeyondWhitespaceAndANameWhateverThePasscode)
{
    struct Case {
        const char* meetingID;
        const char* name;
        const char* passcode;
        bool enabled;
    };
    // The ID is only tested for being blank, not for its form: a tab among spaces counts as blank,
    // while " 1 " and "not digits" are both enough. The passcode column varies to show that it has
    // no say.
    const Case cases[] = {
        {"", "Ada", "", false},        {" ", "Ada", "", false},         {"  \t ", "Ada", "4321", false},
        {"123", "", "4321", false},    {"123", "Ada", "", true},        {" 1 ", "Ada", "", true},
        {"123 456", "Ada", "x", true}, {"not digits", "Ada", "", true},
    };
    for (const auto& c : cases) {
        auto model = makeModel();
        model->setMeetingID(c.meetingID);
        model->setName(c.name);
        model->setPasscode(c.passcode);
        EXPECT_EQ(model->joinButtonEnabled()->value(), c.enabled)
            << "meeting ID \"" << c.meetingID << "\", name \"" << c.name << "\"";
    }
}

TEST_F(JoinViewViewModelTest, StartsWithTheLastValuesThatJoinedAndTheSessionsName)
{
    defaults->meetingID->setValue("100 200 300");
    defaults->passcode->setValue("4321");
    session->name->setValue("Erin Ellis");
    auto model = makeModel();
    EXPECT_EQ(model->meetingID()->value(), "100 200 300");
    EXPECT_EQ(model->passcode()->value(), "4321");
    EXPECT_EQ(model->name()->value(), "Erin Ellis");
    EXPECT_TRUE(model->joinButtonEnabled()->value());
    // Changing the session after the model was made shows that the name is observed, not just
    // copied once at the start.
    session->name->setValue("Erin E.");
    EXPECT_EQ(model->name()->value(), "Erin E.") << "the name follows the session";
}

TEST_F(JoinViewViewModelTest, APastedLinkBecomesItsMeetingIDPasscodeAndCluster)
{
    struct Case {
        const char* pasted;
        const char* meetingID;
        const char* passcode;
        std::optional<basecore::KnownClusterType> cluster;
    };
    const Case cases[] = {
        {"https://corvana.example/300400500/4321", "300400500", "4321",
         basecore::KnownClusterType::production},
        {"https://stage.corvana.example/100200300", "100200300", "", basecore::KnownClusterType::stage},
        {"https://meet.other.example/555/66", "555", "66", std::nullopt},
        // No link: the text stays as typed and the passcode typed before stays too.
        {"100200300", "100200300", "9999", basecore::KnownClusterType::production},
        {"corvana.example/abc", "corvana.example/abc", "9999", basecore::KnownClusterType::production},
    };
    for (const auto& c : cases) {
        auto model = makeModel();
        // Put in first so that three outcomes can be told apart: a link with a passcode replaces
        // 9999, a link without one clears it to an empty string, and text that is not a link
        // leaves it alone.
        model->setPasscode("9999");
        model->setMeetingID(c.pasted);
        EXPECT_EQ(model->meetingID()->value(), c.meetingID) << c.pasted;
        EXPECT_EQ(model->passcode()->value(), c.passcode) << c.pasted;
        EXPECT_EQ(model->clusterSelectionViewModel()->currentlySelectedCluster()->value().clusterType,
                  c.cluster)
            << c.pasted;
    }
    // The table only shows that an unknown host has no cluster type. This checks that the host
    // itself is kept, with the path /555 cut from the address.
    auto model = makeModel();
    model->setMeetingID("https://meet.other.example/555");
    EXPECT_EQ(model->clusterSelectionViewModel()->getClusterForSelection().webURL().absoluteString(),
              "https://meet.other.example")
        << "a host of no built-in cluster gives the cluster of that host";
}

TEST_F(JoinViewViewModelTest, APasscodeLosesItsWhitespaceAfterObserversSawItAsTyped)
{
    auto model = makeModel();
    std::vector<std::string> seen;
    // Declared after seen and so destroyed before it, while the vector that the callback writes to
    // still exists.
    talvo::Lifetime lifetime;
    model->passcode()->onChange(lifetime, [&] { seen.push_back(model->passcode()->value().value_or("-")); });
    model->setPasscode("12 34\t5");
    // The setter publishes twice, first the raw text and then 12345, so an observer must accept
    // whitespace for one call. The starting value is not in the list, because subscribing alone
    // does not run the callback.
    EXPECT_EQ(seen, (std::vector<std::string>{"12 34\t5", "12345"}));
}

TEST_F(JoinViewViewModelTest, TheRequestCarriesTheMeetingIDWithoutSpacesAndAChosenModeSkipsTheDelay)
{
    struct Case {
        ZelkJoinMode mode;
        std::vector<std::string> calls;
    };
    // The order inside calls matters: the skip has to follow the join, because a join clears a
    // skip made earlier. Only useAudioPreference lets the delay run.
    const Case cases[] = {
        {ZelkJoinMode::useAudioPreference, {"join"}},
        {ZelkJoinMode::computer, {"join", "skipJoinDelay"}},
        {ZelkJoinMode::screenShareOnly, {"join", "skipJoinDelay"}},
        {ZelkJoinMode::phone, {"join", "skipJoinDelay"}},
        {ZelkJoinMode::roomSystem, {"join", "skipJoinDelay"}},
    };
    for (const auto& c : cases) {
        // The recorder outlives each round's model. Without clearing it, the check for exactly one
        // join would fail from the second mode on.
        joinManager->calls.clear();
        joinManager->joins.clear();
        auto model = makeModel();
        // Inner spaces and line breaks are both removed for the request, so this goes out as
        // 123456789.
        model->setMeetingID("123 456\n789");
        model->setPasscode("43 21");
        model->setName("Ada L");
        model->joinMeeting(c.mode);
        EXPECT_EQ(joinManager->calls, c.calls);
        ASSERT_EQ(joinManager->joins.size(), 1U);
        const auto& request = joinManager->joins.front();
        EXPECT_EQ(request.meetingID, "123456789");
        EXPECT_EQ(request.passcode, "4321");
        EXPECT_EQ(request.name, "Ada L");
        EXPECT_EQ(request.joinMode, c.mode);
        // Asserted before the next line reads through the optional, so a missing source ends the
        // test instead of dereferencing nothing.
        ASSERT_TRUE(request.source);
        EXPECT_EQ(request.source->rawValue(), "meeting_id");
        EXPECT_FALSE(request.meetingTitle);
    }
}

TEST_F(JoinViewViewModelTest, TheEnteredValuesAreRememberedOnlyOnceTheJoinSucceeds)
{
    defaults->meetingID->setValue("111");
    auto model = makeModel();
    model->setMeetingID("123 456 789");
    model->setPasscode("4321");
    model->setName("Guest Gail");
    model->joinMeeting(ZelkJoinMode::useAudioPreference);
    EXPECT_EQ(defaults->meetingID->value(), "111") << "nothing is saved before the join succeeds";
    // The fake session starts with this name. Typing a guest name changes only the model until the
    // join goes through.
    EXPECT_EQ(session->name->value(), "Ada Lovelace");

    ASSERT_EQ(joinManager->successes.size(), 1U);
    // Runs the callback that the model passed along with its join, which is how a success reaches
    // it here.
    joinManager->successes.front()();
    // The spaces are kept for the form; only the request carries the ID without them.
    EXPECT_EQ(defaults->meetingID->value(), "123 456 789") << "the ID is saved as typed";
    EXPECT_EQ(defaults->passcode->value(), "4321");
    EXPECT_EQ(session->name->value(), "Guest Gail");
}

TEST_F(JoinViewViewModelTest, ARefusalForThePasscodeOfItsOwnJoinAsksForThePasscode)
{
    auto model = makeModel();
    std::vector<MeetingJoinFailureReason> asked;
    talvo::Lifetime lifetime;
    model->events().passcodeNeeded.subscribe(
        lifetime, [&](const MeetingJoinFailureReason& reason) { asked.push_back(reason); });

    // The event carries just a reason, not which join it belongs to. The model can therefore only
    // go by whether it has a join of its own under way, and here it has none.
    core->joinEvents.joinFailed.trigger(MeetingJoinFailureReason::passcodeRequired);
    EXPECT_TRUE(asked.empty()) << "a join another screen started is not this form's";

    model->setMeetingID("300400500");
    model->joinMeeting(ZelkJoinMode::useAudioPreference);
    core->joinEvents.joinFailed.trigger(MeetingJoinFailureReason::passcodeRequired);
    model->joinMeeting(ZelkJoinMode::useAudioPreference);
    core->joinEvents.joinFailed.trigger(MeetingJoinFailureReason::invalidPasscode);
    model->joinMeeting(ZelkJoinMode::useAudioPreference);
    core->joinEvents.joinFailed.trigger(MeetingJoinFailureReason::meetingLocked);
    // The locked refusal above already ended the form's third join, so this one belongs to nobody
    // here. Of the five failures triggered, only the two passcode refusals that follow a
    // joinMeeting call are passed on.
    core->joinEvents.joinFailed.trigger(MeetingJoinFailureReason::passcodeRequired);
    EXPECT_EQ(asked, (std::vector<MeetingJoinFailureReason>{MeetingJoinFailureReason::passcodeRequired,
                                                            MeetingJoinFailureReason::invalidPasscode}));
    EXPECT_EQ(defaults->meetingID->value(), "") << "a failed join remembers nothing";
}

TEST_F(JoinViewViewModelTest,
       AppearingAsksForTheMeetingIDFocusUnlessQuittingAndHiddenClusterMenusMeanProduction)
{
    auto model = makeModel();
    int focus = 0;
    talvo::Lifetime lifetime;
    model->events().focusMeetingId.subscribe(lifetime, [&] { ++focus; });
    model->viewDidAppear();
    launches->launchEvents.focusMeetingId.trigger();
    applicationState->terminatingFlag->setValue(true);
    model->viewDidAppear();
    // The first appearance and the launch event each ask once; the appearance after the
    // terminating flag is set adds nothing.
    EXPECT_EQ(focus, 2);

    // Raised first so that lowering it below is a real change. The pasted-link test selects stage
    // with this flag still false, so it is the switch to hidden that restores production, not the
    // hidden state in itself.
    clusterMenus->visible->setValue(true);
    model->setMeetingID("https://stage.corvana.example/1");
    ASSERT_EQ(model->clusterSelectionViewModel()->currentlySelectedCluster()->value().clusterType,
              basecore::KnownClusterType::stage);
    clusterMenus->visible->setValue(false);
    EXPECT_EQ(model->clusterSelectionViewModel()->currentlySelectedCluster()->value().clusterType,
              basecore::KnownClusterType::production);
}

} // namespace
