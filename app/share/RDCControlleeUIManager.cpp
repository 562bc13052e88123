/*
 * Runs the controlled side of remote control: it turns the core's requests and states into dialog
 * flags, and the user's answers into accept, refuse or end. An acceptance passes the permission
 * check first; when the core then awaits the desktop, a display is shared or picked, and a pick
 * that yields nothing ends in a refusal. The work is driven by the subscriptions made in start(),
 * and two pieces of state link the steps: _heldRequester for the permission dialog and
 * _awaitingPick for the display pick. Setting a property may run these callbacks again, so the
 * order of assignments matters.
 */
#include "app/share/RDCControlleeUIManager.h"

#include "app/services/ApplicationStateProtocol.h"
#include "app/services/ContentShareUIManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/clientcore/RDCControlleeManager.h"
#include "frameworks/clientcore/ScreenEnumerator.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Log.h"

namespace app {

using clientcore::RDCControlleeState;

// Two steps, because weak_from_this() yields nothing usable inside the constructor. An object made
// without create() has its properties but reacts to no event.
std::shared_ptr<RDCControlleeUIManager> RDCControlleeUIManager::create(Services services)
{
    auto manager = std::make_shared<RDCControlleeUIManager>(std::move(services));
    manager->start();
    return manager;
}

// Members are initialised in the order of the header, not of this list. The derived properties
// read _services, _currentController, _currentControlRequester and _showPermissionDialog, so those
// must stay declared ahead of them.
RDCControlleeUIManager::RDCControlleeUIManager(Services services)
    : _services(std::move(services))
    , _currentControlRequester(talvo::passThrough(_services.rdcControlleeManager->requester()))
    , _currentController(talvo::passThrough(_services.rdcControlleeManager->controller()))
    , _currentControllerGUID(talvo::derive(_currentController,
                                           [](const std::shared_ptr<clientcore::Participant>& controller) {
                                               return controller ? std::optional(controller->guid())
                                                                 : std::nullopt;
                                           }))
    , _showRequestCancelledDialog(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _showControlEndedDialog(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _requestCancelledParticipant(
          std::make_shared<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>>(nullptr))
    , _showPermissionDialog(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _showControlRequestedDialog(talvo::derive(
          _currentControlRequester, _services.rdcControlleeManager->state(), _showPermissionDialog,
          [](const std::shared_ptr<clientcore::Participant>& requester, RDCControlleeState state,
             bool permission) {
              // With a requester and no session the request dialog shows; once the permission
              // dialog opens, this turns false, so the two are never asked for together.
              return requester != nullptr && state == RDCControlleeState::noSession && !permission;
          }))
{
    // A function-local static, so the class is registered once, however many managers are built.
    static const bool reflected = foundation::reflectClass(
        "RDCControlleeUIManager",
        foundation::StoredProperties<RDCControlleeUIManager>()
            .add("currentControlRequester", &RDCControlleeUIManager::_currentControlRequester)
            .add("currentController", &RDCControlleeUIManager::_currentController)
            .add("currentControllerGUID", &RDCControlleeUIManager::_currentControllerGUID)
            .add("showRequestCancelledDialog", &RDCControlleeUIManager::_showRequestCancelledDialog)
            .add("showControlEndedDialog", &RDCControlleeUIManager::_showControlEndedDialog)
            .add("requestCancelledParticipant", &RDCControlleeUIManager::_requestCancelledParticipant)
            .add("showPermissionDialog", &RDCControlleeUIManager::_showPermissionDialog)
            .add("showControlRequestedDialog", &RDCControlleeUIManager::_showControlRequestedDialog)
            .add("awaitingPick", &RDCControlleeUIManager::_awaitingPick));
    (void)reflected;
}

void RDCControlleeUIManager::start()
{
    // The subscriptions belong to _lifetime and _updater, which are members of this object.
    // Capturing a strong pointer would make the object keep itself alive.
    std::weak_ptr<RDCControlleeUIManager> weakSelf = weak_from_this();
    const auto& events = _services.rdcControlleeManager->events();
    events.cancelRequested.subscribe(_lifetime,
                                     [weakSelf](const std::shared_ptr<clientcore::Participant>& who) {
                                         auto self = weakSelf.lock();
                                         if (!self)
                                             return;
                                         // The participant is set before the flag, so that whoever
                                         // reacts to the dialog opening already finds whom it is
                                         // about.
                                         self->_requestCancelledParticipant->setValue(who);
                                         self->_showRequestCancelledDialog->setValue(true);
                                         // The request is gone, so a permission granted later must
                                         // not complete it: with this flag false,
                                         // grantAfterAuthorization() stops at its first test.
                                         if (self->_showPermissionDialog->value())
                                             self->_showPermissionDialog->setValue(false);
                                     });
    events.controlEnded.subscribe(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && !self->_services.rdcControlleeManager->keepStopSharing()->value())
            self->_showControlEndedDialog->setValue(true);
    });
    const auto& flow = *_services.contentShareUIManager;
    flow.events().cancelEvents.subscribe(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        // A cancelled selection matters here only while an accepted request waits for the desktop.
        // In other states it must not refuse anything.
        if (self && self->_services.rdcControlleeManager->state()->value() ==
                        RDCControlleeState::acceptedAwaitingShare) {
            // Cleared before the refusal, so that changes set off by it cannot make
            // refuseIfThePickEndedEmpty() refuse a second time.
            self->_awaitingPick = false;
            self->denyControl();
        }
    });

    // Watches the permission as well as the requester: the first can complete a held acceptance,
    // the second can make it void.
    _updater.keepUpToDate(
        {_services.permissionManager->accessibilityStatus(), _currentControlRequester, _showPermissionDialog},
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->grantAfterAuthorization();
        });
    _updater.keepUpToDate({_services.rdcControlleeManager->state()}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->shareDesktopIfAwaited();
    });
    // These are the three properties refuseIfThePickEndedEmpty() tests. A condition added there
    // has to be watched here too, or its change goes unnoticed.
    _updater.keepUpToDate({flow.selecting(), flow.showContentShareHijackDialog(), flow.selectingState()},
                          [weakSelf] {
                              if (auto self = weakSelf.lock())
                                  self->refuseIfThePickEndedEmpty();
                          });
    _showControlRequestedDialog->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->_showControlRequestedDialog->value())
            self->_services.applicationState->pushApplicationToForeground();
    });
    _showPermissionDialog->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->_showPermissionDialog->value())
            self->track(kCoachingEvent);
    });
}

bool RDCControlleeUIManager::accessibilityGranted() const
{
    return _services.permissionManager->accessibilityStatus()->value() ==
           clientcore::PermissionsGrantStatus::granted;
}

void RDCControlleeUIManager::grantControl()
{
    // The request may have been withdrawn before the user answered; then there is nothing to
    // accept.
    if (!_currentControlRequester->value())
        return;
    if (!accessibilityGranted()) {
        if (!_services.permissionManager->isGrantableInSettings(
                clientcore::PermissionsDevice::accessibility)) {
            // Nothing the user could open would let this program control the input: asking would only
            // keep the requester waiting.
            LOG_WARNING("Remote control: this desktop does not let programs control its input; the "
                        "accepted control is refused");
            denyControl();
            return;
        }
        // Stored before the dialog flag is raised: the change may run grantAfterAuthorization(),
        // which would compare the requester with an outdated holder and close the dialog at once.
        _heldRequester = _currentControlRequester->value();
        _showPermissionDialog->setValue(true);
        return;
    }
    _services.rdcControlleeManager->accept();
}

void RDCControlleeUIManager::grantAfterAuthorization()
{
    if (!_showPermissionDialog->value())
        return;
    auto requester = _currentControlRequester->value();
    auto held = _heldRequester.lock();
    // Suppose A was accepted and B asks while the dialog is up: the requester is B, the holder A,
    // so the dialog closes and B needs an acceptance of their own.
    if (requester != held) {
        // Another participant asks now (or nobody does): the held acceptance was not given to them.
        _heldRequester.reset();
        _showPermissionDialog->setValue(false);
        return;
    }
    // While the permission is still missing, the dialog stays up and the next change of a watched
    // property tries again.
    if (!requester || !accessibilityGranted())
        return;
    // Both are reset before granting, so a nested call finds the dialog closed and returns. The
    // grant then goes through grantControl(), which checks requester and permission afresh.
    _heldRequester.reset();
    _showPermissionDialog->setValue(false);
    grantControl();
}

void RDCControlleeUIManager::denyControl()
{
    // Must come before the flag is lowered, since the flag tells whether the refusal was made
    // during the permission dialog.
    if (_showPermissionDialog->value())
        track(kCoachingDeniedEvent);
    _heldRequester.reset();
    _showPermissionDialog->setValue(false);
    _services.rdcControlleeManager->refuse();
}

void RDCControlleeUIManager::shareDesktopIfAwaited()
{
    // Any other state means that the desktop is no longer awaited, whether it was shared or the
    // request ended, so a pending pick is forgotten.
    if (_services.rdcControlleeManager->state()->value() != RDCControlleeState::acceptedAwaitingShare) {
        _awaitingPick = false;
        return;
    }
    auto screens = _services.screenEnumerator->screens();
    // One display leaves nothing to choose and is shared directly; none leads to a refusal, and
    // two or more open the pick.
    if (screens.size() == 1) {
        _services.contentShareUIManager->screenSelected(screens.front());
        return;
    }
    if (screens.empty()) {
        LOG_WARNING("Remote control: no display can be shared; the accepted control is refused");
        denyControl();
        return;
    }
    // Set before the flow starts, so that an end of the flow during that very call is already
    // recognised as the end of this pick.
    _awaitingPick = true;
    _services.contentShareUIManager->startScreenSelectionFlow();
    // A flow that did not open may change none of the watched properties, so the result is checked
    // here directly.
    refuseIfThePickEndedEmpty();
}

// The pick counts as up while the overlays show, while the take-over question holds it and while a
// choice is confirmed; anything else with the desktop still awaited leaves the controller waiting
// for nothing.
void RDCControlleeUIManager::refuseIfThePickEndedEmpty()
{
    // The same flow properties can change without a remote control request behind them; without
    // this flag such changes are ignored.
    if (!_awaitingPick)
        return;
    if (_services.rdcControlleeManager->state()->value() != RDCControlleeState::acceptedAwaitingShare) {
        _awaitingPick = false;
        return;
    }
    const auto& flow = *_services.contentShareUIManager;
    if (flow.selecting()->value() || flow.showContentShareHijackDialog()->value() ||
        flow.selectingState()->value() == ContentSelectionState::confirming)
        return;
    // Lowered first, so the refusal happens once even if it triggers this check again.
    _awaitingPick = false;
    LOG_WARNING("Remote control: the display choice ended with no display shared; the accepted control is "
                "refused");
    denyControl();
}

void RDCControlleeUIManager::revokeControl()
{
    _services.rdcControlleeManager->end();
}

void RDCControlleeUIManager::dismissRequestCancelledDialog()
{
    // The reverse of the opening order: the dialog goes first, so it is not left showing without a
    // participant.
    _showRequestCancelledDialog->setValue(false);
    _requestCancelledParticipant->setValue(nullptr);
}

void RDCControlleeUIManager::dismissControlEndedDialog()
{
    _showControlEndedDialog->setValue(false);
}

void RDCControlleeUIManager::openSystemPreferenceForRDC()
{
    // Does not wait for the user. A permission granted there is noticed through the
    // accessibilityStatus() watch set up in start(), which completes the held acceptance.
    _services.permissionManager->openPrivacyPane(clientcore::PermissionsDevice::accessibility);
    track(kSystemPreferencesEvent);
}

void RDCControlleeUIManager::track(const AppAnalyticsEvent& event)
{
    // Analytics is optional, and the class sends its events through here, so callers need no null
    // check.
    if (_services.analytics)
        _services.analytics->track(event);
}

} // namespace app
