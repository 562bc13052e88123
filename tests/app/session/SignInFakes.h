/*
 * Builds a ready container for tests of the sign-in screens. A test creates SignInScreenServices,
 * passes its container to the code under test, then drives and inspects the same objects through
 * the struct's members. The session manager never answers by itself: it keeps the callbacks it
 * receives, and the test runs them and sets the state when the scenario calls for it. The session
 * and the cluster menus are real objects sharing one defaults store, so what either writes there
 * is visible to the other.
 */
#pragma once

#include "app/services/UserDefaultsManager.h"
#include "app/session/ClusterSelectionUIManager.h"
#include "app/session/SignInUIManager.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "tests/app/session/SessionFakes.h"
#include "tests/app/support/BrandingFakes.h"
#include "tests/app/support/DashboardFakes.h"
#include "tests/support/common/RecordingWorkspace.h"

#include <string>
#include <vector>

// Fakes of the sign-in screens' collaborators: the session manager scripted by the test, the sign-in UI
// manager with settable flags, a workspace that records what it opens, the defaults manager's clusters.
namespace sessiontest {

using app::SignInState;
using basecore::Cluster;

inline Cluster clusterOf(std::string_view url)
{
    return Cluster::withWebURL(*foundation::URL::fromString(url));
}

// The session manager as the form sees it: the test moves the step and answers the calls.
class ScriptedSessionManager final : public app::UserSessionManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<SignInState>> signInState() const override { return state; }
    const app::UserSessionManagerEvents& events() const override { return sessionEvents; }
    void startSignIn(const std::string& username, Callback onFailure, const Cluster& cluster) override
    {
        // Logs the attempt and keeps the failure closure, leaving the state where it was. A test
        // moves on by calling state->setValue, or fails the step by running startFailure. A second
        // start replaces the stored closure while both attempts remain in starts.
        starts.push_back({username, cluster});
        startFailure = std::move(onFailure);
    }
    void signIn(const std::string& username, const std::string& password, Callback onSuccess,
                Callback onFailure, const Cluster&) override
    {
        // Joins the two fields into one string for easy comparison: "ann" and "pw1" are logged as
        // "ann/pw1". The cluster is not recorded here, unlike in startSignIn.
        signIns.push_back(username + "/" + password);
        signInSuccess = std::move(onSuccess);
        signInFailure = std::move(onFailure);
    }
    void handleSSOResponseParams(const std::map<std::string, std::string>&) override {}
    void signOut() override {}
    void cancelPasswordSignIn() override
    {
        // The log entry goes in before the state changes, so an observer reacting to the new state
        // already finds the cancel recorded. Both cancel methods return to the username step and
        // differ in the word logged.
        cancels.push_back("password");
        state->setValue(SignInState::needUsername());
    }
    void cancelSSOSignIn() override
    {
        cancels.push_back("sso");
        state->setValue(SignInState::needUsername());
    }

    // Also what signInState() returns, through a const view: setting it here is how a test shows
    // the screen another step.
    std::shared_ptr<talvo::StoredProperty<SignInState>> state = stored(SignInState::needUsername());
    app::UserSessionManagerEvents sessionEvents;
    std::vector<std::pair<std::string, Cluster>> starts;
    std::vector<std::string> signIns;
    std::vector<std::string> cancels;
    // Filled by startSignIn and signIn, so a test must trigger the matching call before running
    // one of these.
    Callback startFailure, signInSuccess, signInFailure;
};

// Visibility is real state here: show and hide write the showing property, which begins as true
// because the tests start with the sign-in UI open. hides counts each call, even when the UI is
// already hidden.
class CountingSignInUIManager final : public app::SignInUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> isShowingSignInUI() const override { return showing; }
    std::shared_ptr<const talvo::Property<bool>> showFraudulentErrorMessage() const override { return fraud; }
    void showSignInUI() override { showing->setValue(true); }
    void hideSignInUI() override
    {
        ++hides;
        showing->setValue(false);
    }
    // Counts only, unless `dismissClearsFlag`: the flag is the real manager's business.
    void dismissFraudAlertDialog() override
    {
        ++dismissals;
        // With the switch set to false, the dismissal is counted while fraud keeps its value,
        // which lets a test tell the request to dismiss apart from the flag being cleared.
        if (dismissClearsFlag)
            fraud->setValue(false);
    }
    int hides = 0;
    int dismissals = 0;
    bool dismissClearsFlag = true;
    std::shared_ptr<talvo::StoredProperty<bool>> showing = stored(true);
    std::shared_ptr<talvo::StoredProperty<bool>> fraud = stored(false);
};

using testsupport::RecordingWorkspace;

// Two properties stand behind four getters: the meeting ID and the passcode share text, and the
// last selected cluster and the login cluster share login. Writing one of a pair changes the
// other, so this fake can't show which of the two was written.
class FakeDefaultsManager final : public app::UserDefaultsManagerProtocol {
public:
    const std::shared_ptr<talvo::StoredProperty<std::string>>& lastEnteredMeetingID() const override
    {
        return text;
    }
    const std::shared_ptr<talvo::StoredProperty<std::string>>& lastEnteredPasscode() const override
    {
        return text;
    }
    const std::shared_ptr<talvo::StoredProperty<Cluster>>& lastSelectedCluster() const override
    {
        return login;
    }
    const std::shared_ptr<talvo::StoredProperty<Cluster>>& loginCluster() const override { return login; }
    std::shared_ptr<talvo::StoredProperty<std::string>> text = stored(std::string());
    // The eu address differs from the one given to the cluster provider in SignInScreenServices,
    // so a test can see which source a cluster came from.
    std::shared_ptr<talvo::StoredProperty<Cluster>> login = stored(clusterOf("https://eu.corvana.example"));
};

// What the sign-in screens resolve from their container: a fresh session over its own defaults, the
// fakes above and the real cluster menus, each registered in `container` by the constructor.
struct SignInScreenServices {
    // The factories capture this and read the member when they run, not when they are registered.
    // A test may thus replace a member before the service is first resolved. It also means the
    // struct must outlive any resolving through the container.
    SignInScreenServices()
    {
        container->registerService<basecore::UserSessionProtocol>(
            [this](basecore::Resolver&) { return session; });
        container->registerService<app::UserSessionManagerProtocol>(
            [this](basecore::Resolver&) { return manager; });
        container->registerService<app::SignInUIManagerProtocol>([this](basecore::Resolver&) { return ui; });
        container->registerService<common::WorkspaceProtocol>(
            [this](basecore::Resolver&) { return workspace; });
        container->registerService<app::UserDefaultsManagerProtocol>(
            [this](basecore::Resolver&) { return defaultsManager; });
        container->registerService<basecore::OutOfMeetingClusterProviderProtocol>(
            [this](basecore::Resolver&) { return clusterProvider; });
        container->registerService<app::ClusterSelectionUIManagerProtocol>(
            [this](basecore::Resolver&) { return clusterMenus; });
        container->registerService<app::DashboardUIManagerProtocol>(
            [this](basecore::Resolver&) { return dashboard; });
        container->registerService<app::CustomBrandingManagerProtocol>(
            [this](basecore::Resolver&) { return branding; });
        container->registerService<clientcore::CaptureActivationManagerProtocol>(
            [this](basecore::Resolver&) { return capture; });
    }
    // Copying is off because a copy would share the container, whose factories point at the
    // original struct and would return its members rather than the copy's.
    SignInScreenServices(const SignInScreenServices&) = delete;
    SignInScreenServices& operator=(const SignInScreenServices&) = delete;

    // Must stay declared ahead of session and clusterMenus: members are initialised in declaration
    // order, and both of those initialisers read defaults.
    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
    std::shared_ptr<basecore::UserSession> session = std::make_shared<basecore::UserSession>(
        defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
    std::shared_ptr<ScriptedSessionManager> manager = std::make_shared<ScriptedSessionManager>();
    std::shared_ptr<CountingSignInUIManager> ui = std::make_shared<CountingSignInUIManager>();
    std::shared_ptr<RecordingWorkspace> workspace = std::make_shared<RecordingWorkspace>();
    std::shared_ptr<FakeDefaultsManager> defaultsManager = std::make_shared<FakeDefaultsManager>();
    std::shared_ptr<apptest::FakeDashboardUIManager> dashboard =
        std::make_shared<apptest::FakeDashboardUIManager>();
    std::shared_ptr<FakeClusterProvider> clusterProvider =
        std::make_shared<FakeClusterProvider>(clusterOf("https://corvana.example"));
    std::shared_ptr<app::ClusterSelectionUIManager> clusterMenus =
        std::make_shared<app::ClusterSelectionUIManager>(defaults);
    std::shared_ptr<apptest::FakeCustomBrandingManager> branding =
        std::make_shared<apptest::FakeCustomBrandingManager>();
    // The camera, held while the sign-in screen's self view shows.
    std::shared_ptr<clientcore::CaptureActivationManager> capture =
        std::make_shared<clientcore::CaptureActivationManager>();
    // Created by its member initialiser, hence already there when the constructor body registers
    // the services in it.
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
};

} // namespace sessiontest
