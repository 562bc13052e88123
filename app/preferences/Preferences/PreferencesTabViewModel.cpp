/*
 * Supplies the tab titles and the Calendar tab's visibility, and turns a held key into a delayed
 * event. The tab controller starts the countdown on key-down and cancels it on key-up; if it runs
 * to the end, addDebugTabItem is triggered on the main queue. One timer pointer carries the state
 * of the gesture: null, running, fired or cancelled.
 */
#include "app/preferences/Preferences/PreferencesTabViewModel.h"

#include "app/services/CalendarAuthUIManagerProtocol.h"
#include "app/services/ContainerProvider.h"
#include "frameworks/basecore/CancellableTimer.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"

namespace app {

PreferencesTabViewModel::PreferencesTabViewModel()
    : PreferencesTabViewModel(appContainer())
{
}

PreferencesTabViewModel::PreferencesTabViewModel(const std::shared_ptr<basecore::Container>& container)
    : _generalLabel(foundation::localized("General", "Preferences tab - General"))
    , _calendarLabel(foundation::localized("Calendar", "Preferences tab - Calendar"))
    , _devicesLabel(foundation::localized("Devices", "Preferences tab - Devices"))
    , _calendarAuthUIManager(container->resolveRequired<CalendarAuthUIManagerProtocol>())
{
    // Passes on the service's own property, so a later change of calendar import reaches the tab
    // controller without further code here.
    _showCalendarTab =
        talvo::PassThroughProperty<bool>::create(_calendarAuthUIManager->isCalendarImportEnabled());
    static const bool reflected = foundation::reflectClass(
        "PreferencesTabViewModel", foundation::StoredProperties<PreferencesTabViewModel>()
                                       .add("testOnly_timeoutDurationMilliseconds",
                                            &PreferencesTabViewModel::_testOnly_timeoutDurationMilliseconds)
                                       .add("generalLabel", &PreferencesTabViewModel::_generalLabel)
                                       .add("calendarLabel", &PreferencesTabViewModel::_calendarLabel)
                                       .add("devicesLabel", &PreferencesTabViewModel::_devicesLabel)
                                       .add("showCalendarTab", &PreferencesTabViewModel::_showCalendarTab));
    (void)reflected;
}

PreferencesTabViewModel::~PreferencesTabViewModel()
{
    cancelTimerForShowingDebugMenu();
}

void PreferencesTabViewModel::startTimerForShowingDebugMenu()
{
    // The key's auto-repeat sends further key-downs while it is held: they keep the running countdown,
    // so that a release before the end always calls it off.
    if (_debugMenuVisibilityTimeout && !_debugMenuVisibilityTimeout->hasFired() &&
        !_debugMenuVisibilityTimeout->isCancelled())
        return;
    // A new timer replaces one that has fired or been cancelled: a release at 3000 ms cancels, and
    // the next press starts again from the full 5000. The weak pointer needs the model to be owned
    // by a shared_ptr; otherwise the callback would have nothing to trigger.
    std::weak_ptr<PreferencesTabViewModel> weakSelf = weak_from_this();
    _debugMenuVisibilityTimeout = basecore::CancellableTimer::runAfterMS(
        _testOnly_timeoutDurationMilliseconds, foundation::DispatchQueue::main(), [weakSelf] {
            if (auto self = weakSelf.lock())
                self->_events.addDebugTabItem.trigger();
        });
}

// The cancelled timer stays in the field, and its isCancelled() is what lets the next start
// through. With no timer yet this does nothing, so a key-up without an earlier key-down is
// harmless.
void PreferencesTabViewModel::cancelTimerForShowingDebugMenu()
{
    if (_debugMenuVisibilityTimeout)
        _debugMenuVisibilityTimeout->cancel();
}

} // namespace app
