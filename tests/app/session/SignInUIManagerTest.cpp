/*
 * Checks when the sign-in UI manager shows or hides the sign-in view and when it reports the fraud
 * alert as due. The manager listens to the prompt flag and session, launch URLs, the dashboard's
 * state, the first-meeting timeout, blocking dialogs and the session manager. The prompt manager
 * and the session are real; the others are fakes whose events and properties a test triggers
 * directly. What the session holds when make() runs decides whether the view shows at once, so a
 * test that needs a signed-in launch signs in first.
 */
#include "app/session/SignInUIManager.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/services/FirstTimeMeetingLaunchManagerProtocol.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/session/SignInPromptManager.h"
#include "app/session/URLLaunchManager.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "tests/app/session/SessionFakes.h"
#include "tests/app/support/DashboardFakes.h"
#include "tests/app/support/DialogChainFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace sessiontest;
using app::DashboardUIState;

// The launch handler does nothing; tests fire showSignIn or focusMeetingId on launchEvents
// themselves, as if a URL had been handled.
class FakeURLLaunchManager final : public app::URLLaunchManagerProtocol {
public:
    app::URLLaunchManagerEvents& events() override { return launchEvents; }
    void onUrlLaunch(const std::string&, const std::string&,
                     const std::map<std::string, std::string>&) override
    {
    }
    app::URLLaunchManagerEvents launchEvents;
};

using FakeDashboard = apptest::FakeDashboardUIManager;

class FakeFirstTimeLaunch final : public app::FirstTimeMeetingLaunchManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> waitingForFirstTimeMeetingLaunch() const override
    {
        return waiting;
    }
    void waitForFirstTimeMeetingLaunch() override {}
    const app::FirstTimeMeetingLaunchManagerEvents& events() const override { return launchEvents; }
    app::FirstTimeMeetingLaunchManagerEvents launchEvents;
    std::shared_ptr<talvo::StoredProperty<bool>> waiting = stored(false);
};

// The four properties start false, and the tests below change only blocking, the one that can hold
// back the first-meeting timeout.
class FakeDialogs final : public apptest::QuietDialogChain {
public:
    std::shared_ptr<const talvo::Property<bool>> blockingFTUEInProgress() const override { return blocking; }
    std::shared_ptr<const talvo::Property<bool>> blockingUsableUI() const override { return usable; }
    std::shared_ptr<talvo::StoredProperty<bool>> blocking = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> usable = stored(false);
    std::shared_ptr<const talvo::Property<bool>> showDashboardMuteFTUE() const override { return muteHint; }
    std::shared_ptr<const talvo::Property<bool>> showVideoAudioPreferenceReminder() const override
    {
        return reminder;
    }
    std::shared_ptr<talvo::StoredProperty<bool>> muteHint = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> reminder = stored(false);
};

// The callbacks given to startSignIn and signIn are dropped, so no sign-in completes through this
// fake. Tests change the session directly and use sessionEvents for the fraud report.
class FakeSessionManager final : public app::UserSessionManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<app::SignInState>> signInState() const override { return state; }
    const app::UserSessionManagerEvents& events() const override { return sessionEvents; }
    void startSignIn(const std::string&, Callback, const basecore::Cluster&) override {}
    void signIn(const std::string&, const std::string&, Callback, Callback, const basecore::Cluster&) override
    {
    }
    void handleSSOResponseParams(const std::map<std::string, std::string>&) override {}
    void signOut() override {}
    void cancelPasswordSignIn() override {}
    void cancelSSOSignIn() override {}
    std::shared_ptr<talvo::StoredProperty<app::SignInState>> state = stored(app::SignInState::needUsername());
    app::UserSessionManagerEvents sessionEvents;
};

class SignInUIManagerTest : public ::testing::Test {
protected:
    // Creation is left to the test because the manager acts on the session it finds: without a
    // sign-in it shows the view at once, with one it does not.
    std::shared_ptr<app::SignInUIManager> make()
    {
        return app::SignInUIManager::create({prompt, urls, dashboard, firstTime, dialogs, sessionManager});
    }
    void signInSession()
    {
        session->setUserToken(std::make_shared<basecore::ZelkUserToken>(std::string("t"), std::nullopt));
        session->setUserID(11);
        session->setCluster(basecore::Cluster::fromCluster(basecore::KnownClusterType::production));
        // A failed ASSERT_TRUE returns from this helper only, which is why the helper has to
        // return void; the calling test goes on.
        ASSERT_TRUE(session->signedIn()->value());
    }
    // Clears the session's values but not the prompt flag, which is cleared separately through
    // prompt->clearSignInPrompted().
    void signOutSession()
    {
        session->setUserToken(nullptr);
        session->setUserID(std::nullopt);
        session->setCluster(std::nullopt);
    }

    // Members are initialised in the order they are declared: the session needs defaults, and the
    // prompt manager needs the session, so these three must keep their order.
    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
    std::shared_ptr<basecore::UserSession> session = std::make_shared<basecore::UserSession>(
        defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    std::shared_ptr<app::SignInPromptManager> prompt = std::make_shared<app::SignInPromptManager>(session);
    std::shared_ptr<FakeURLLaunchManager> urls = std::make_shared<FakeURLLaunchManager>();
    std::shared_ptr<FakeDashboard> dashboard = std::make_shared<FakeDashboard>();
    std::shared_ptr<FakeFirstTimeLaunch> firstTime = std::make_shared<FakeFirstTimeLaunch>();
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    std::shared_ptr<FakeSessionManager> sessionManager = std::make_shared<FakeSessionManager>();
};

TEST_F(SignInUIManagerTest, APromptIsGivenOncePerRunAndAgainAfterASignOut)
{
    auto manager = make();
    EXPECT_TRUE(manager->isShowingSignInUI()->value());
    EXPECT_FALSE(prompt->needsSignInPrompt()->value()) << "showing marks the prompt as given";

    manager->hideSignInUI();
    signInSession();
    signOutSession();
    EXPECT_FALSE(manager->isShowingSignInUI()->value()) << "the prompt was given in this run";

    // A sign-out clears the prompt flag; the prompt is due again and the view comes back.
    prompt->clearSignInPrompted();
    // The session was already signed out, so clearing the flag is by itself enough to bring the
    // view back while the manager is alive.
    EXPECT_TRUE(manager->isShowingSignInUI()->value());
}

TEST_F(SignInUIManagerTest, ALaunchWithASignedInSessionShowsNothing)
{
    signInSession();
    auto manager = make();
    EXPECT_FALSE(manager->isShowingSignInUI()->value());
    // Signing out alone does not prompt: the flag is cleared by the session manager's sign-out.
    prompt->signInPrompted();
    signOutSession();
    EXPECT_FALSE(manager->isShowingSignInUI()->value());
}

TEST_F(SignInUIManagerTest, URLEventsAndJoiningStatesShowAndHide)
{
    signInSession();
    auto manager = make();
    // A signed-in session does not stop an explicit request to show the view.
    urls->launchEvents.showSignIn.trigger();
    EXPECT_TRUE(manager->isShowingSignInUI()->value());
    urls->launchEvents.focusMeetingId.trigger();
    EXPECT_FALSE(manager->isShowingSignInUI()->value());

    struct Case {
        DashboardUIState state;
        bool hides;
    };
    const Case cases[] = {
        {DashboardUIState::transitioningToJoining, true},
        {DashboardUIState::showingUltimateJoinScreen, true},
        {DashboardUIState::joining, true},
        {DashboardUIState::joinError, false},
        {DashboardUIState::transitioningToDashboard, false},
        {DashboardUIState::dashboard, false},
    };
    for (const auto& c : cases) {
        // This reset and showSignInUI() undo the row before. After a row that hides, the view
        // would otherwise start hidden, and a later row expecting it to stay would fail.
        dashboard->value->setValue(DashboardUIState::dashboard);
        manager->showSignInUI();
        dashboard->value->setValue(c.state);
        // For joining, hides is true and the view must be gone; for joinError it is false and the
        // view must still show.
        EXPECT_EQ(manager->isShowingSignInUI()->value(), !c.hides) << int(c.state);
    }
    // An error does not bring a hidden view back.
    manager->hideSignInUI();
    dashboard->value->setValue(DashboardUIState::joinError);
    EXPECT_FALSE(manager->isShowingSignInUI()->value());
}

TEST_F(SignInUIManagerTest, TheFirstMeetingTimeoutHidesOnceNoBlockingDialogShows)
{
    auto manager = make();
    ASSERT_TRUE(manager->isShowingSignInUI()->value());
    // The dialog is up before the timeout fires, so the hide has to be kept for later and not
    // dropped.
    dialogs->blocking->setValue(true);
    firstTime->launchEvents.firstTimeMeetingLaunchTimedOut.trigger();
    EXPECT_TRUE(manager->isShowingSignInUI()->value());

    // No second timeout is sent: the end of the dialog carries out the hide that was waiting.
    dialogs->blocking->setValue(false);
    EXPECT_FALSE(manager->isShowingSignInUI()->value());
    // Only once: a later dialog ending leaves a newly shown view alone.
    manager->showSignInUI();
    // The same change from true to false that hid the view above; with no hide waiting any more it
    // has no effect.
    dialogs->blocking->setValue(true);
    dialogs->blocking->setValue(false);
    EXPECT_TRUE(manager->isShowingSignInUI()->value());
}

TEST_F(SignInUIManagerTest, TheFraudAlertIsDueUntilDismissed)
{
    auto manager = make();
    sessionManager->sessionEvents.fraudDetectedSignInFailure.trigger();
    // Two failures need one dismissal, since the alert is a flag and not a count.
    sessionManager->sessionEvents.fraudDetectedSignInFailure.trigger();
    EXPECT_TRUE(manager->showFraudulentErrorMessage()->value());
    manager->dismissFraudAlertDialog();
    EXPECT_FALSE(manager->showFraudulentErrorMessage()->value());
}

TEST_F(SignInUIManagerTest, WithoutTheOptionalManagersTheOthersStillWork)
{
    // The launch URLs and the dialogs are null here. With no dialogs to ask, nothing holds the
    // timeout back and it hides the view at once.
    auto manager =
        app::SignInUIManager::create({prompt, nullptr, dashboard, firstTime, nullptr, sessionManager});
    EXPECT_TRUE(manager->isShowingSignInUI()->value());
    firstTime->launchEvents.firstTimeMeetingLaunchTimedOut.trigger();
    EXPECT_FALSE(manager->isShowingSignInUI()->value());
}

} // namespace
