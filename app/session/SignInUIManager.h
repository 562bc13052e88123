#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace app {

class DashboardUIManagerProtocol;
class FirstTimeMeetingLaunchManagerProtocol;
class OutOfMeetingDialogUIManagerProtocol;
class SignInPromptManagerProtocol;
class URLLaunchManagerProtocol;
class UserSessionManagerProtocol;

// The application-wide flags of the sign-in screens: whether the main window shows the sign-in view,
// and whether the fraud alert is due.
class SignInUIManagerProtocol {
public:
    virtual ~SignInUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> isShowingSignInUI() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showFraudulentErrorMessage() const = 0;
    // Shows the sign-in view and marks the prompt as given.
    virtual void showSignInUI() = 0;
    virtual void hideSignInUI() = 0;
    virtual void dismissFraudAlertDialog() = 0;
};

// Shows the sign-in view when the prompt is due (nobody signed in, not yet prompted in this run), on
// the sign-in URL and when a screen asks; hides it on the enter-meeting-ID URL, when the dashboard
// starts joining, when a screen asks, and when the wait for a first meeting ran out (once no blocking
// first-time dialog is on screen). The fraud alert is due from each fraud-refused sign-in until it is
// dismissed. Draws nothing. Main thread only.
class SignInUIManager final : public SignInUIManagerProtocol,
                              public std::enable_shared_from_this<SignInUIManager> {
public:
    struct Services {
        std::shared_ptr<SignInPromptManagerProtocol> signInPromptManager;
        // May be absent while the build has no such manager; it then changes nothing.
        std::shared_ptr<URLLaunchManagerProtocol> urlLaunchManager;
        std::shared_ptr<DashboardUIManagerProtocol> dashboardUIManager;
        std::shared_ptr<FirstTimeMeetingLaunchManagerProtocol> firstTimeMeetingLaunchManager;
        // May be absent while the build has no such manager; it then changes nothing.
        std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> outOfMeetingDialogUIManager;
        std::shared_ptr<UserSessionManagerProtocol> userSessionManager;
    };

    // The prompt, dashboard, first-meeting and session managers must be given; a missing one stops the
    // program.
    // Wires every source and shows the sign-in view at once when the prompt is due.
    static std::shared_ptr<SignInUIManager> create(Services services);

    std::shared_ptr<const talvo::Property<bool>> isShowingSignInUI() const override
    {
        return _isShowingSignInUI;
    }
    std::shared_ptr<const talvo::Property<bool>> showFraudulentErrorMessage() const override
    {
        return _showFraudulentErrorMessage;
    }
    void showSignInUI() override;
    void hideSignInUI() override;
    void dismissFraudAlertDialog() override;

private:
    explicit SignInUIManager(Services services);
    void wire();
    void showSignInUIIfNeeded();
    void updateWaitingForFTUEToHide();

    Services _services;
    std::shared_ptr<talvo::StoredProperty<bool>> _isShowingSignInUI;
    std::shared_ptr<talvo::StoredProperty<bool>> _showFraudulentErrorMessage;
    bool _waitingForFTUEToHide = false;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
