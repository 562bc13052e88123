#pragma once

#include "app/escalation/ModEscalationUIManagerProtocol.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <cstdint>
#include <memory>

namespace basecore {
class UserSessionProtocol;
}
namespace clientcore {
class MeetingJoinManagerProtocol;
}

namespace app {

class SignInUIManagerProtocol;
class ZelkMeetingJoinManagerProtocol;

// The moderator escalation of one meeting. A prompt opens from `startModeratorEscalationFlow()`, or at
// creation when the core is escalating already for a participant who is no moderator. While a prompt
// is open, signing in sends the escalation with the user's token (a refusal falls back to the passcode
// prompt of the now signed-in user) and signing out shows the signed-out prompt. Every return to
// `notStarted` clears the sign-in form's account-locked message.
//
// `cancel()` ends the flow: answers to the requests sent before it are dropped (they neither reopen a
// prompt nor store a reason nor run the caller's `onFail`). Completions hold the manager weakly.
class ModEscalationUIManager final : public ModEscalationUIManagerProtocol,
                                     public std::enable_shared_from_this<ModEscalationUIManager> {
public:
    static std::shared_ptr<ModEscalationUIManager>
    create(std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
           std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager,
           std::shared_ptr<basecore::UserSessionProtocol> userSession,
           std::shared_ptr<SignInUIManagerProtocol> signInUIManager);

    ModEscalationUIManager(std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
                           std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager,
                           std::shared_ptr<basecore::UserSessionProtocol> userSession,
                           std::shared_ptr<SignInUIManagerProtocol> signInUIManager);

    std::shared_ptr<const talvo::Property<ModEscalationUIState>> state() const override { return _state; }
    std::shared_ptr<const talvo::Property<ModEscalationTab>> currentTab() const override
    {
        return _currentTab;
    }
    std::shared_ptr<const talvo::Property<std::optional<clientcore::MeetingJoinFailureReason>>>
    joinFailureReason() const override
    {
        return _joinFailureReason;
    }

    void startModeratorEscalationFlow() override;
    void escalate(const std::string& passcode, std::function<void()> onFail) override;
    void cancel() override;
    void selectTab(ModEscalationTab tab) override;

private:
    void setUp();
    void initializeStateFromMeetingJoinManager();
    void handleSignInStateChange();
    void openPrompt();
    void escalateWithUserToken();
    // Runs `step` with the manager when it still exists and no `cancel()` came since `flow`.
    template <typename Step>
    static auto ifFlowCurrent(std::weak_ptr<ModEscalationUIManager> weakSelf, std::uint64_t flow, Step step);

    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> _meetingJoinManager;
    std::shared_ptr<ZelkMeetingJoinManagerProtocol> _zelkMeetingJoinManager;
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<SignInUIManagerProtocol> _signInUIManager;
    talvo::Lifetime _lifetime;
    std::shared_ptr<talvo::StoredProperty<ModEscalationUIState>> _state =
        std::make_shared<talvo::StoredProperty<ModEscalationUIState>>(ModEscalationUIState::notStarted);
    std::shared_ptr<talvo::StoredProperty<ModEscalationTab>> _currentTab =
        std::make_shared<talvo::StoredProperty<ModEscalationTab>>(ModEscalationTab::signIn);
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::MeetingJoinFailureReason>>>
        _joinFailureReason =
            std::make_shared<talvo::StoredProperty<std::optional<clientcore::MeetingJoinFailureReason>>>(
                std::nullopt);
    // Counts the cancellations; a request remembers the count it was sent under.
    std::uint64_t _flow = 0;
};

} // namespace app
