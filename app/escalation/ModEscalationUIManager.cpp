/*
 * Holds the state of the moderator escalation in one meeting: which prompt is open, which tab is
 * chosen and why the last attempt failed. A prompt opens on request or because the core is already
 * escalating, and its form depends on whether the user is signed in. A passcode or a new sign-in
 * then starts an attempt through the join manager, whose callbacks close the prompt or record the
 * failure. Each attempt remembers the flow number it began with, so results that arrive after a
 * cancel are dropped.
 */
#include "app/escalation/ModEscalationUIManager.h"

#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/session/SignInUIManager.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"

namespace app {

std::shared_ptr<ModEscalationUIManager>
ModEscalationUIManager::create(std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
                               std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager,
                               std::shared_ptr<basecore::UserSessionProtocol> userSession,
                               std::shared_ptr<SignInUIManagerProtocol> signInUIManager)
{
    auto manager = std::make_shared<ModEscalationUIManager>(
        std::move(meetingJoinManager), std::move(zelkMeetingJoinManager), std::move(userSession),
        std::move(signInUIManager));
    // Separate from the constructor because `weak_from_this()` yields an empty pointer until a
    // shared pointer owns the manager.
    manager->setUp();
    return manager;
}

ModEscalationUIManager::ModEscalationUIManager(
    std::shared_ptr<clientcore::MeetingJoinManagerProtocol> meetingJoinManager,
    std::shared_ptr<ZelkMeetingJoinManagerProtocol> zelkMeetingJoinManager,
    std::shared_ptr<basecore::UserSessionProtocol> userSession,
    std::shared_ptr<SignInUIManagerProtocol> signInUIManager)
    : _meetingJoinManager(std::move(meetingJoinManager))
    , _zelkMeetingJoinManager(std::move(zelkMeetingJoinManager))
    , _userSession(std::move(userSession))
    , _signInUIManager(std::move(signInUIManager))
{
    foundation::precondition(
        _meetingJoinManager && _zelkMeetingJoinManager && _userSession && _signInUIManager,
        "the moderator escalation needs the join managers, the session and the sign-in UI");
    static const bool reflected = foundation::reflectClass(
        "ModEscalationUIManager", foundation::StoredProperties<ModEscalationUIManager>()
                                      .add("state", &ModEscalationUIManager::_state)
                                      .add("currentTab", &ModEscalationUIManager::_currentTab)
                                      .add("joinFailureReason", &ModEscalationUIManager::_joinFailureReason)
                                      .add("flow", &ModEscalationUIManager::_flow));
    (void)reflected;
}

void ModEscalationUIManager::setUp()
{
    std::weak_ptr<ModEscalationUIManager> weakSelf = weak_from_this();
    _userSession->signedIn()->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->handleSignInStateChange();
    });
    // Watching the state covers every way the flow ends, success as well as cancel, so neither has
    // to dismiss the fraud alert itself.
    _state->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->_state->value() == ModEscalationUIState::notStarted)
            self->_signInUIManager->dismissFraudAlertDialog();
    });
    initializeStateFromMeetingJoinManager();
}

void ModEscalationUIManager::initializeStateFromMeetingJoinManager()
{
    // A meeting without a session yet counts as not moderated, so an escalation already under way
    // still opens the prompt.
    const auto& session = _meetingJoinManager->currentMeetingSession()->value();
    const bool moderator = session && session->isModerator()->value();
    if (_meetingJoinManager->escalationInProgress()->value() && !moderator)
        openPrompt();
}

void ModEscalationUIManager::openPrompt()
{
    // A signed-in user has no use for the sign-in tab and gets the passcode alone.
    _state->setValue(_userSession->signedIn()->value() ? ModEscalationUIState::passcodeOnlyPrompt
                                                       : ModEscalationUIState::signInOrPasscodePrompt);
}

void ModEscalationUIManager::startModeratorEscalationFlow()
{
    // A second request while a prompt is open changes nothing and keeps the failure reason on
    // show.
    if (_state->value() != ModEscalationUIState::notStarted)
        return;
    _joinFailureReason->setValue(std::nullopt);
    openPrompt();
}

void ModEscalationUIManager::handleSignInStateChange()
{
    // Signing in or out elsewhere in the application must not start an escalation when no prompt
    // is open.
    if (_state->value() == ModEscalationUIState::notStarted)
        return;
    // A sign-in during the flow is used at once to ask for the rights, and the prompt stays as it
    // is until the answer comes. A sign-out brings the sign-in choice back.
    if (_userSession->signedIn()->value())
        escalateWithUserToken();
    else
        openPrompt();
}

// Wraps a callback so that it runs only while the manager lives and the flow number is unchanged.
// For example, an attempt begun in flow 3 is ignored once `cancel()` has made it 4, so its late
// success cannot close a prompt opened since.
template <typename Step>
auto ModEscalationUIManager::ifFlowCurrent(std::weak_ptr<ModEscalationUIManager> weakSelf, std::uint64_t flow,
                                           Step step)
{
    return [weakSelf = std::move(weakSelf), flow, step = std::move(step)](auto&&... arguments) {
        auto self = weakSelf.lock();
        if (self && self->_flow == flow)
            step(*self, std::forward<decltype(arguments)>(arguments)...);
    };
}

void ModEscalationUIManager::escalate(const std::string& passcode, std::function<void()> onFail)
{
    // Clears the previous attempt's error before the new one starts.
    _joinFailureReason->setValue(std::nullopt);
    std::weak_ptr<ModEscalationUIManager> weakSelf = weak_from_this();
    const auto flow = _flow;
    _zelkMeetingJoinManager->escalateToModerator(
        passcode,
        ifFlowCurrent(
            weakSelf, flow,
            [](ModEscalationUIManager& self) { self._state->setValue(ModEscalationUIState::notStarted); }),
        [weakSelf, flow,
         onFail = std::move(onFail)](std::optional<clientcore::MeetingJoinFailureReason> reason) {
            auto self = weakSelf.lock();
            // Written out instead of using `ifFlowCurrent`, which would also drop the call when
            // the manager is gone. Here a cancelled flow skips `onFail`, while a vanished manager
            // does not.
            if (self && self->_flow != flow)
                return;
            if (self)
                self->_joinFailureReason->setValue(reason);
            // The caller marks its field even when the manager went with its meeting.
            if (onFail)
                onFail();
        });
}

void ModEscalationUIManager::escalateWithUserToken()
{
    _joinFailureReason->setValue(std::nullopt);
    std::weak_ptr<ModEscalationUIManager> weakSelf = weak_from_this();
    const auto flow = _flow;
    _zelkMeetingJoinManager->escalateToModeratorWithUserToken(
        ifFlowCurrent(
            weakSelf, flow,
            [](ModEscalationUIManager& self) { self._state->setValue(ModEscalationUIState::notStarted); }),
        ifFlowCurrent(
            weakSelf, flow,
            [](ModEscalationUIManager& self, std::optional<clientcore::MeetingJoinFailureReason> reason) {
                // The reason is set before the prompt is reopened, so observers of the state
                // already find it. The user is normally signed in at this point, which leads to
                // the passcode-only prompt.
                self._joinFailureReason->setValue(reason);
                self.openPrompt();
            }));
}

void ModEscalationUIManager::cancel()
{
    // Raised before the state changes, so observers that react to the closing already run in the
    // new flow. The chosen tab is left alone, and the failure reason stays until the next start or
    // attempt clears it.
    ++_flow;
    _state->setValue(ModEscalationUIState::notStarted);
}

void ModEscalationUIManager::selectTab(ModEscalationTab tab)
{
    _currentTab->setValue(tab);
}

} // namespace app
