/*
 * Turns the paired connection's dial-out status into the smaller state that the call-me interface
 * follows. A status change runs updateDialOutStatus(), which sets _dialOutState; the change
 * handler registered in start() then runs three follow-up steps that may move the state on, at
 * once or after a delay. Delayed work holds the manager weakly and checks the state again before
 * touching it, because the call may have moved on meanwhile. The static helpers at the end keep no
 * state and prepare error texts and phone numbers.
 */
#include "app/phoneaudio/PSTNDialOutUIManager.h"

#include "frameworks/api/QACError.h"
#include "frameworks/basecore/CancellableTimer.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/ResiliencyManager.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"

namespace app {

using clientcore::DialOutStatus;

namespace {

// Names the state for the log line in start(). The last return covers a value outside the listed
// enumerators, which the switch would let through.
const char* stateName(const std::optional<ZelkDialOutStatus>& state)
{
    if (!state)
        return "none";
    switch (*state) {
    case ZelkDialOutStatus::calling:
        return "calling";
    case ZelkDialOutStatus::connecting:
        return "connecting";
    case ZelkDialOutStatus::connected:
        return "connected";
    case ZelkDialOutStatus::disconnected:
        return "disconnected";
    case ZelkDialOutStatus::done:
        return "done";
    }
    return "none";
}

} // namespace

// start() is kept out of the constructor because weak_from_this() works only once a shared_ptr
// owns the manager.
std::shared_ptr<PSTNDialOutUIManager> PSTNDialOutUIManager::create(
    std::shared_ptr<clientcore::PairedConnectionManagerProtocol> pairedConnectionManager,
    std::shared_ptr<clientcore::ResiliencyManagerProtocol> resiliencyManager)
{
    auto manager = std::shared_ptr<PSTNDialOutUIManager>(
        new PSTNDialOutUIManager(std::move(pairedConnectionManager), std::move(resiliencyManager)));
    manager->start();
    return manager;
}

PSTNDialOutUIManager::PSTNDialOutUIManager(
    std::shared_ptr<clientcore::PairedConnectionManagerProtocol> pairedConnectionManager,
    std::shared_ptr<clientcore::ResiliencyManagerProtocol> resiliencyManager)
    : _pairedConnectionManager(std::move(pairedConnectionManager))
    , _resiliencyManager(std::move(resiliencyManager))
{
    static const bool reflected = foundation::reflectClass(
        "PSTNDialOutUIManager", foundation::StoredProperties<PSTNDialOutUIManager>().add(
                                    "dialOutState", &PSTNDialOutUIManager::_dialOutState));
    (void)reflected;
}

void PSTNDialOutUIManager::start()
{
    // The updater belongs to the manager, so its closure may hold it plainly.
    _updater.keepUpToDate({_pairedConnectionManager->dialOutStatus()}, [this] { updateDialOutStatus(); });
    std::weak_ptr<PSTNDialOutUIManager> weakSelf = weak_from_this();
    // A weak pointer keeps the handler from prolonging the manager's life: the manager owns the
    // property, so a strong one stored there would form a cycle.
    _dialOutState->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        LOG_INFO("Dial-out state: {}", stateName(self->_dialOutState->value()));
        // Each step reads the state afresh: a state set by one is what the next sees.
        self->updateStateForDegradedMode();
        // This runs after the degraded-mode step, so a state that step has just changed to done
        // does not start the confirmation delay.
        self->updateStateToDone();
        self->checkForDisconnectedState();
    });
}

// Several statuses fold into one state: dialing and ringing both become calling, and the five ways
// a call can end all become disconnected. A missing status also cancels the disconnected timer,
// while idle clears just the state and leaves a pending timer to find nothing to do.
void PSTNDialOutUIManager::updateDialOutStatus()
{
    const auto& status = _pairedConnectionManager->dialOutStatus()->value();
    if (!status) {
        removeAnyDialOutState();
        return;
    }
    switch (*status) {
    case DialOutStatus::idle:
        _dialOutState->setValue(std::nullopt);
        break;
    case DialOutStatus::dialing:
    case DialOutStatus::ringing:
        _dialOutState->setValue(ZelkDialOutStatus::calling);
        break;
    case DialOutStatus::connecting:
        _dialOutState->setValue(ZelkDialOutStatus::connecting);
        break;
    case DialOutStatus::connected:
        // done follows connected once the confirmation has been shown. Without this check, another
        // update with the status still connected would bring the confirmation back.
        if (_dialOutState->value() != ZelkDialOutStatus::done)
            _dialOutState->setValue(ZelkDialOutStatus::connected);
        break;
    case DialOutStatus::busy:
    case DialOutStatus::noAnswer:
    case DialOutStatus::failed:
    case DialOutStatus::hungUp:
    case DialOutStatus::cancelled:
        _dialOutState->setValue(ZelkDialOutStatus::disconnected);
        break;
    }
}

// Looks at the core status rather than _dialOutState, because calling covers both dialing and
// ringing and only dialing is skipped. In degraded mode dialing goes from calling to done, while
// ringing stays calling. Degraded mode is read here but not observed, so switching it on takes
// effect at the next state change.
void PSTNDialOutUIManager::updateStateForDegradedMode()
{
    const auto& status = _pairedConnectionManager->dialOutStatus()->value();
    if (status && _resiliencyManager->degradedMode()->value() &&
        clientcore::kDialOutStatuses.rawValue(*status) == "dialing")
        _dialOutState->setValue(ZelkDialOutStatus::done);
}

void PSTNDialOutUIManager::updateStateToDone()
{
    if (_dialOutState->value() != ZelkDialOutStatus::connected)
        return;
    std::weak_ptr<PSTNDialOutUIManager> weakSelf = weak_from_this();
    // The delayed block cannot be cancelled, so the second check does that job: if the call drops
    // after two seconds, the state is disconnected when the block runs at four, and it is left
    // alone.
    foundation::DispatchQueue::main().asyncAfter(confirmationDelay, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && self->_dialOutState->value() == ZelkDialOutStatus::connected)
            self->_dialOutState->setValue(ZelkDialOutStatus::done);
    });
}

void PSTNDialOutUIManager::checkForDisconnectedState()
{
    if (_dialOutState->value() != ZelkDialOutStatus::disconnected)
        return;
    // Cancelling first restarts the full six seconds and keeps an older timer from clearing the
    // newer state early.
    cancelDisconnectedTimeoutTimer();
    std::weak_ptr<PSTNDialOutUIManager> weakSelf = weak_from_this();
    _disconnectedTimeoutTimer = basecore::CancellableTimer::runAfter(
        disconnectedTimeout, foundation::DispatchQueue::main(), [weakSelf] {
            auto self = weakSelf.lock();
            if (self && self->_dialOutState->value() == ZelkDialOutStatus::disconnected)
                self->removeAnyDialOutState();
        });
}

// Also runs from the timer's own callback, so the timer being cancelled may already have fired.
void PSTNDialOutUIManager::removeAnyDialOutState()
{
    _dialOutState->setValue(std::nullopt);
    cancelDisconnectedTimeoutTimer();
}

// Stops the timeout without changing the state. A caller outside the class that uses it keeps
// disconnected in place until a later status replaces it. The pointer is retained, so repeated
// calls reach the same timer.
void PSTNDialOutUIManager::cancelDisconnectedTimeoutTimer()
{
    if (_disconnectedTimeoutTimer)
        _disconnectedTimeoutTimer->cancel();
}

std::string PSTNDialOutUIManager::translate(const std::optional<api::QACError>& error)
{
    auto text = [](const char* english) { return foundation::localized(english, "Error Message"); };
    // get_if gives null when the error holds another kind, so a missing error and an unrelated one
    // share the general text.
    const auto* kind = error ? std::get_if<api::PSTNServiceError>(&error->errorType) : nullptr;
    if (!kind)
        return text("Call failed.");
    // The cases are the numeric values of PSTNServiceError, so renumbering that enum would
    // silently attach the wrong texts. Values without a case, such as 1 or 3, get the general
    // text.
    switch (static_cast<int>(*kind)) {
    case 0:
        return text("Call failed. Dialout unauthorized.");
    case 2:
        return text("Call failed. Dialout in progress.");
    case 4:
        return text("Call failed. This phone number is invalid.");
    case 5:
        return text("Call failed. This phone number does not belong to this country.");
    case 6:
        return text("Call failed. This phone number is not allowed.");
    case 7:
        return text("Call failed. Dialout is not allowed in this country.");
    case 9:
        return text("Call failed. This meeting is locked.");
    case 11:
        return text("Call failed. This IP address is not allowed.");
    case 12:
        return text("Call failed. This IP address or hostname is invalid.");
    default:
        return text("Call failed.");
    }
}

// Walks the mask and uses up an input character for each X. "2025550123" gives "202.555.0123" and
// "2025" gives "202.5"; "202" stays "202", because the input runs out before the dot is reached.
// Characters are not checked for being digits, so input that already has dots would be grouped
// wrongly.
std::string PSTNDialOutUIManager::formatPhoneNumber(const std::optional<std::string>& number)
{
    if (!number)
        return {};
    constexpr std::string_view mask = "XXX.XXX.XXXX";
    std::string result;
    std::size_t cursor = 0;
    for (char slot : mask) {
        if (cursor >= number->size())
            break;
        if (slot == 'X')
            result.push_back((*number)[cursor++]);
        else
            result.push_back(slot);
    }
    return result;
}

// "12025550123" gives "2025550123", but "2025550123" gives "" because the leading 1 is required.
// Callers strip punctuation beforehand, as PSTNDefaultsManager does. The length test comes first,
// so front() is not reached on an empty string.
std::string PSTNDialOutUIManager::attemptToFormatUSNumber(const std::string& number)
{
    // The number is the user's own: the log says what was decided, not the digits.
    if (number.size() == 11 && number.front() == '1') {
        LOG_DEBUG("PSTNDialOutUIManager number is of US, formatting value");
        return number.substr(1);
    }
    LOG_DEBUG("PSTNDialOutUIManager number is not of US, emptying value");
    return {};
}

} // namespace app
