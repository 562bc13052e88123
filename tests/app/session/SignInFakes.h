#pragma once

#include "app/session/SignInUIManager.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "app/shell/UserDefaultsManager.h"
#include "frameworks/common/PlatformWrappers.h"
#include "tests/app/session/SessionFakes.h"

#include <string>
#include <vector>

// Fakes of the sign-in screens' collaborators: the session manager scripted by the test, the sign-in UI
// manager with settable flags, a workspace that records what it opens, the defaults manager's clusters.
namespace sessiontest {

using app::SignInState;
using basecore::Cluster;

inline Cluster clusterOf(std::string_view url) { return Cluster::withWebURL(*foundation::URL::fromString(url)); }

// The session manager as the form sees it: the test moves the step and answers the calls.
class ScriptedSessionManager final : public app::UserSessionManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<SignInState>> signInState() const override { return state; }
    const app::UserSessionManagerEvents& events() const override { return sessionEvents; }
    void startSignIn(const std::string& username, Callback onFailure, const Cluster& cluster) override
    {
        starts.push_back({username, cluster});
        startFailure = std::move(onFailure);
    }
    void signIn(const std::string& username, const std::string& password, Callback onSuccess, Callback onFailure,
                const Cluster&) override
    {
        signIns.push_back(username + "/" + password);
        signInSuccess = std::move(onSuccess);
        signInFailure = std::move(onFailure);
    }
    void handleSSOResponseParams(const std::map<std::string, std::string>&) override {}
    void signOut() override {}
    void cancelPasswordSignIn() override
    {
        cancels.push_back("password");
        state->setValue(SignInState::needUsername());
    }
    void cancelSSOSignIn() override
    {
        cancels.push_back("sso");
        state->setValue(SignInState::needUsername());
    }

    std::shared_ptr<talvo::StoredProperty<SignInState>> state = stored(SignInState::needUsername());
    app::UserSessionManagerEvents sessionEvents;
    std::vector<std::pair<std::string, Cluster>> starts;
    std::vector<std::string> signIns;
    std::vector<std::string> cancels;
    Callback startFailure, signInSuccess, signInFailure;
};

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
        if (dismissClearsFlag)
            fraud->setValue(false);
    }
    int hides = 0;
    int dismissals = 0;
    bool dismissClearsFlag = true;
    std::shared_ptr<talvo::StoredProperty<bool>> showing = stored(true);
    std::shared_ptr<talvo::StoredProperty<bool>> fraud = stored(false);
};

class RecordingWorkspace final : public common::WorkspaceProtocol {
public:
    bool open(const foundation::URL& url) override
    {
        opened.push_back(url.absoluteString());
        return true;
    }
    bool openOwnURL(const foundation::URL&) override { return false; }
    std::optional<foundation::ProcessLaunchError> launchApplication(const std::filesystem::path&,
                                                                    std::vector<std::string>) override
    {
        return std::nullopt;
    }
    std::vector<std::string> opened;
};

class FakeDefaultsManager final : public app::UserDefaultsManagerProtocol {
public:
    const std::shared_ptr<talvo::StoredProperty<std::string>>& lastEnteredMeetingID() const override { return text; }
    const std::shared_ptr<talvo::StoredProperty<std::string>>& lastEnteredPasscode() const override { return text; }
    const std::shared_ptr<talvo::StoredProperty<Cluster>>& lastSelectedCluster() const override { return login; }
    const std::shared_ptr<talvo::StoredProperty<Cluster>>& loginCluster() const override { return login; }
    std::shared_ptr<talvo::StoredProperty<std::string>> text = stored(std::string());
    std::shared_ptr<talvo::StoredProperty<Cluster>> login = stored(clusterOf("https://eu.corvana.example"));
};

} // namespace sessiontest
