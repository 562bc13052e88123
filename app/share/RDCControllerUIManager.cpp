/*
 * Publishes the remote-control core's state as observable properties and turns its events into
 * dialog flags and forces on the call controls. A request enters at requestControl, which either
 * raises a dialog or forwards the participant to the core; one stopped by the take-over dialog
 * waits in _requestedControllee until it is continued, cancelled or a session of control ends. In
 * the other direction, handlers installed by start() write the stored flags, and the derived
 * properties follow from those.
 */
#include "app/share/RDCControllerUIManager.h"

#include "app/services/ApplicationStateProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/RDCBystanderManager.h"
#include "frameworks/clientcore/RDCControllerManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Log.h"

namespace app {

namespace {
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}
} // namespace

// Construction and start() are separate steps because weak_from_this() yields an empty pointer
// until a shared_ptr owns the object. A manager made by the constructor alone reacts to no event
// and registers no force.
std::shared_ptr<RDCControllerUIManager> RDCControllerUIManager::create(Services services)
{
    auto manager = std::make_shared<RDCControllerUIManager>(std::move(services));
    manager->start();
    return manager;
}

// Initialisers run in member declaration order, so _services is filled before the pass-through
// properties read it, and the derived properties come after their sources. The controller and
// bystander managers must not be null. With controlling true and show false, _forceShown is false
// and _forceHidden true; with controlling false both are false.
RDCControllerUIManager::RDCControllerUIManager(Services services)
    : _services(std::move(services))
    , _controlling(talvo::passThrough(_services.rdcControllerManager->controlling()))
    , _currentRequestedControllee(talvo::passThrough(_services.rdcControllerManager->requestedControllee()))
    , _currentControllee(talvo::passThrough(_services.rdcControllerManager->currentControllee()))
    , _cursor(talvo::passThrough(_services.rdcControllerManager->cursor()))
    , _isRDCActive(talvo::passThrough(_services.rdcBystanderManager->sessionActive()))
    , _showControlsWhileControlling(stored(false))
    , _currentDeniedControllee(stored<std::shared_ptr<clientcore::Participant>>(nullptr))
    , _showControlRevokedDialog(stored(false))
    , _showControlInProgressDialog(stored(false))
    , _showRDCControllerHijackDialog(stored(false))
    , _showDenied(talvo::derive(
          _currentDeniedControllee,
          [](const std::shared_ptr<clientcore::Participant>& denied) { return denied != nullptr; }))
    , _forceShown(talvo::derive(_controlling, _showControlsWhileControlling,
                                [](bool controlling, bool show) { return controlling && show; }))
    , _forceHidden(talvo::derive(_controlling, _showControlsWhileControlling,
                                 [](bool controlling, bool show) { return controlling && !show; }))
{
    static const bool reflected = foundation::reflectClass(
        "RDCControllerUIManager",
        foundation::StoredProperties<RDCControllerUIManager>()
            .add("controlling", &RDCControllerUIManager::_controlling)
            .add("currentRequestedControllee", &RDCControllerUIManager::_currentRequestedControllee)
            .add("currentControllee", &RDCControllerUIManager::_currentControllee)
            .add("cursor", &RDCControllerUIManager::_cursor)
            .add("isRDCActive", &RDCControllerUIManager::_isRDCActive)
            .add("showControlsWhileControlling", &RDCControllerUIManager::_showControlsWhileControlling)
            .add("currentDeniedControllee", &RDCControllerUIManager::_currentDeniedControllee)
            .add("showControlRevokedDialog", &RDCControllerUIManager::_showControlRevokedDialog)
            .add("showControlInProgressDialog", &RDCControllerUIManager::_showControlInProgressDialog)
            .add("showRDCControllerHijackDialog", &RDCControllerUIManager::_showRDCControllerHijackDialog)
            .add("showDenied", &RDCControllerUIManager::_showDenied)
            .add("forceShown", &RDCControllerUIManager::_forceShown)
            .add("forceHidden", &RDCControllerUIManager::_forceHidden));
    (void)reflected;
}

RDCControllerUIManager::~RDCControllerUIManager()
{
    // The contributors are withdrawn by the same property pointers that start() added, so these
    // two members must not be reassigned in between.
    if (auto controls = _services.primaryControlUIManager) {
        controls->removeForceControlsShownContributor(_forceShown);
        controls->removeForceControlsHiddenContributor(_forceHidden);
    }
}

void RDCControllerUIManager::start()
{
    if (auto controls = _services.primaryControlUIManager) {
        controls->addForceControlsShownContributor(_forceShown);
        controls->addForceControlsHiddenContributor(_forceHidden);
    }
    // Handlers hold the manager weakly. Some are stored in properties the manager itself owns, and
    // a strong capture there would form a cycle that keeps it alive.
    std::weak_ptr<RDCControllerUIManager> weakSelf = weak_from_this();
    const auto& events = _services.rdcControllerManager->events();
    events.requestDenied.subscribe(_lifetime,
                                   [weakSelf](const std::shared_ptr<clientcore::Participant>& who) {
                                       if (auto self = weakSelf.lock())
                                           self->_currentDeniedControllee->setValue(who);
                                   });
    events.rdcRevoked.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->_showControlRevokedDialog->setValue(true);
    });
    // Acts when control ends, not when it begins. The reset makes the next session start with the
    // controls forced hidden. It writes the value directly, so unlike
    // setShowControlsWhileControlling(false) it leaves the side panel as it is.
    _controlling->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self || self->_controlling->value())
            return;
        self->_showControlsWhileControlling->setValue(false);
        self->_requestedControllee = nullptr;
    });
    _isRDCActive->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && !self->_isRDCActive->value())
            self->_showControlInProgressDialog->setValue(false);
    });
    // In the background every key and button the controlled desktop holds for us is let go. The core
    // ignores this outside a session.
    auto inBackground = _services.applicationState->applicationInBackground();
    _updater.keepUpToDate({inBackground}, [weakSelf, inBackground] {
        auto self = weakSelf.lock();
        if (self && inBackground->value())
            self->_services.rdcControllerManager->send(clientcore::RDCReleaseAll{});
    });
    // Tied to the flag, not to the revoke event: dismissing the dialog sets the flag to false, and
    // the value check then leaves the application where it is.
    _showControlRevokedDialog->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->_showControlRevokedDialog->value())
            self->_services.applicationState->pushApplicationToForeground();
    });
    auto receiving = _services.contentReceiveManager->isReceivingContent();
    receiving->onChange(_lifetime, [weakSelf, receiving] {
        auto self = weakSelf.lock();
        if (self && !receiving->value().value_or(false))
            self->_showRDCControllerHijackDialog->setValue(false);
    });
}

// The checks run in order: null participant, active session, content from someone else. While one
// participant presents, a request for another raises the take-over dialog and holds that
// participant; a request for the presenter goes straight to the core.
void RDCControllerUIManager::requestControl(const std::shared_ptr<clientcore::Participant>& participant)
{
    if (!participant)
        return;
    if (_isRDCActive->value()) {
        _showControlInProgressDialog->setValue(true);
        return;
    }
    const auto& receive = *_services.contentReceiveManager;
    if (receive.isReceivingContent()->value().value_or(false)) {
        auto presenter = receive.currentPresenter()->value();
        // Without a current presenter the id is absent, which differs from an id that is present,
        // so the take-over dialog is raised then too.
        auto presenterID = presenter ? presenter->braskGuid()->value() : std::nullopt;
        if (presenterID != participant->braskGuid()->value()) {
            _showRDCControllerHijackDialog->setValue(true);
            _requestedControllee = participant;
            return;
        }
    }
    _services.rdcControllerManager->requestControl(participant);
}

void RDCControllerUIManager::continueRequestControl()
{
    // The held request is emptied before the core is called, so a second call finds null and does
    // nothing. The checks in requestControl() are not run again, or the same dialog could come
    // straight back.
    auto participant = std::exchange(_requestedControllee, nullptr);
    if (!participant)
        return;
    _showRDCControllerHijackDialog->setValue(false);
    _services.rdcControllerManager->requestControl(participant);
}

void RDCControllerUIManager::cancelRequest()
{
    _showRDCControllerHijackDialog->setValue(false);
    _requestedControllee = nullptr;
    _services.rdcControllerManager->cancelRequest();
}

std::shared_ptr<const talvo::Property<bool>> RDCControllerUIManager::isControllableProperty(
    const std::shared_ptr<clientcore::Participant>& participant) const
{
    return _services.rdcControllerManager->controllability(participant);
}

void RDCControllerUIManager::relinquishControl()
{
    _services.rdcControllerManager->relinquish();
}

void RDCControllerUIManager::dismissControlDeniedDialog()
{
    _currentDeniedControllee->setValue(nullptr);
}

void RDCControllerUIManager::rerequestDeniedControl()
{
    // The local copy still names the participant after the property is cleared. The new request
    // may end in another dialog, but the denied dialog closes either way because _showDenied
    // follows this property.
    auto denied = _currentDeniedControllee->value();
    if (!denied)
        return;
    requestControl(denied);
    _currentDeniedControllee->setValue(nullptr);
}

void RDCControllerUIManager::dismissControlRevokedDialog()
{
    _showControlRevokedDialog->setValue(false);
}

void RDCControllerUIManager::dismissControlInProgressDialog()
{
    _showControlInProgressDialog->setValue(false);
}

void RDCControllerUIManager::send(const clientcore::RDCControlEvent& event)
{
    _services.rdcControllerManager->send(event);
}

// Outside a session the choice is stored but both forces stay false. Hiding the controls also
// closes the side panel, if there is one; showing them again does not reopen it.
void RDCControllerUIManager::setShowControlsWhileControlling(bool show)
{
    _showControlsWhileControlling->setValue(show);
    if (!show && _services.sidePanelUIManager)
        _services.sidePanelUIManager->switchToTab(SidePanelTab::closed);
}

} // namespace app
