/*
 * Holds one program state behind a mutex, where running never holds without installed. States
 * given from outside pass through `normalised`, and `launch` and `openAutomationPane` then change
 * the stored one in place under the lock. Readers get a copy.
 */
#include "frameworks/simservice/SimulatedOutlook.h"

namespace simservice {

SimulatedOutlook::State SimulatedOutlook::stateOf(const DesktopCalendarSetup& setup)
{
    State state;
    state.installed = setup.outlookInstalled;
    state.running = setup.outlookRunning;
    state.automation = setup.outlookAutomation == "granted"  ? Automation::granted
                       : setup.outlookAutomation == "denied" ? Automation::denied
                                                             : Automation::notDetermined;
    state.grantOnPermissionPane = setup.grantOnPermissionPane;
    return normalised(state);
}

SimulatedOutlook::SimulatedOutlook(State state)
    : _state(normalised(state))
{
}

SimulatedOutlook::State SimulatedOutlook::normalised(State state)
{
    // A setup with running true and installed false becomes running false; the automation word is
    // kept either way.
    state.running = state.running && state.installed;
    return state;
}

SimulatedOutlook::State SimulatedOutlook::state() const
{
    std::lock_guard lock(_mutex);
    return _state;
}

void SimulatedOutlook::reset(State state)
{
    std::lock_guard lock(_mutex);
    _state = normalised(state);
}

bool SimulatedOutlook::launch()
{
    std::lock_guard lock(_mutex);
    if (!_state.installed)
        return false;
    _state.running = true;
    return true;
}

bool SimulatedOutlook::openAutomationPane()
{
    std::lock_guard lock(_mutex);
    if (_state.installed && _state.grantOnPermissionPane)
        _state.automation = Automation::granted;
    // Answers from the state as it stands, so a grant made earlier also returns true when this
    // call changed nothing.
    return _state.automation == Automation::granted;
}

} // namespace simservice
