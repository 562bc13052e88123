/*
 * Carries out the choice about the menu-bar helper, and keeps the daemon set up, by calling the
 * helper service. `_menuletEnabled` is the shared state: the constructor fills it from the
 * defaults, `updateMenuletEnabled` changes it, and both methods that set helpers up consult it.
 * The daemon has no such switch and is never stopped here. A helper is configured before it is
 * started, and stopped before it is deconfigured.
 */
#include "app/maintenance/HelperApplicationMananger.h"

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace app {

using common::HelperApplicationType;

HelperApplicationMananger::HelperApplicationMananger(
    std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
    std::shared_ptr<common::HelperApplicationServiceProtocol> helperApplicationService)
    : _userDefaults(std::move(userDefaults))
    , _helperApplicationService(std::move(helperApplicationService))
{
    // Has to precede the next statement, which already reads through `_userDefaults`.
    foundation::precondition(_userDefaults && _helperApplicationService,
                             "HelperApplicationMananger: the defaults and the helper service are required");
    _menuletEnabled = std::make_shared<talvo::StoredProperty<bool>>(!_userDefaults->boolForKey(kHideMenuKey));
    static const bool reflected = foundation::reflectClass(
        "HelperApplicationMananger", foundation::StoredProperties<HelperApplicationMananger>().add(
                                         "menuletEnabled", &HelperApplicationMananger::_menuletEnabled));
    (void)reflected;
}

HelperApplicationMananger::~HelperApplicationMananger() = default;

std::shared_ptr<const talvo::Property<bool>> HelperApplicationMananger::menuletEnabled() const
{
    return _menuletEnabled;
}

// Being configured is the only test: a helper that passes it gets no call, whether or not it is
// running.
void HelperApplicationMananger::configureAndStartHelpersIfNeeded()
{
    if (!_helperApplicationService->isHelperConfigured(HelperApplicationType::daemon)) {
        LOG_INFO("Daemon not configured to run, configuring and starting");
        _helperApplicationService->configureHelper(HelperApplicationType::daemon);
        _helperApplicationService->startHelper(HelperApplicationType::daemon);
    }
    const bool menuletConfigured =
        _helperApplicationService->isHelperConfigured(HelperApplicationType::menuBarHelper);
    // Only the missing case is handled. A menu-bar helper that is configured while the choice is
    // off stays as it is; `updateMenuletEnabled` is what removes it.
    if (_menuletEnabled->value() && !menuletConfigured) {
        LOG_INFO("Menulet not installed and enabled, installing");
        _helperApplicationService->configureHelper(HelperApplicationType::menuBarHelper);
        _helperApplicationService->startHelper(HelperApplicationType::menuBarHelper);
    }
}

// Unlike `configureAndStartHelpersIfNeeded`, this does not ask whether a helper is configured, so
// one already set up is configured and started again. No stop call comes first.
void HelperApplicationMananger::reconfigureAndRestartHelpers()
{
    LOG_INFO("Reconfiguring and restarting daemon");
    _helperApplicationService->configureHelper(HelperApplicationType::daemon);
    _helperApplicationService->startHelper(HelperApplicationType::daemon);
    if (_menuletEnabled->value()) {
        LOG_INFO("Reconfiguring and restarting menulet");
        _helperApplicationService->configureHelper(HelperApplicationType::menuBarHelper);
        _helperApplicationService->startHelper(HelperApplicationType::menuBarHelper);
    } else {
        LOG_INFO("Did not reconfigure menulet as it was disabled");
    }
}

// Neither reads nor changes the user's choice, so it does not depend on when that was last set.
void HelperApplicationMananger::removeOldHelpers()
{
    _helperApplicationService->removeOldMenuBarHelper();
    _helperApplicationService->removeOldDaemon();
    _helperApplicationService->removeOldLaunchAgents();
    _helperApplicationService->removeOldLoginItems();
}

// The new value is not compared with the old one, so repeating a call repeats the service calls
// too.
void HelperApplicationMananger::updateMenuletEnabled(bool enabled)
{
    _menuletEnabled->setValue(enabled);
    // Stored negated to match the constructor: enabling writes false, which the next construction
    // reads back as true.
    _userDefaults->set(foundation::PropertyValue(!enabled), kHideMenuKey);
    if (enabled) {
        LOG_INFO("Menulet now enabled, configuring and starting");
        _helperApplicationService->configureHelper(HelperApplicationType::menuBarHelper);
        _helperApplicationService->startHelper(HelperApplicationType::menuBarHelper);
    } else {
        LOG_INFO("Menulet now disabled, stopping and deconfiguring");
        // The reverse of the order used for enabling: the helper is stopped while it is still
        // configured.
        _helperApplicationService->stopHelper(HelperApplicationType::menuBarHelper);
        _helperApplicationService->deconfigureHelper(HelperApplicationType::menuBarHelper);
    }
}

} // namespace app
