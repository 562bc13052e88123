#include "frameworks/common/CalendarAuthManager.h"

#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "frameworks/common/ZelkGoogleAuthManager.h"
#include "frameworks/common/ZelkO365AuthManager.h"

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"

#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace common {

std::shared_ptr<CalendarAuthManager> CalendarAuthManager::create(
    std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
    std::shared_ptr<ZelkGoogleAuthManagerProtocol> googleAuthManager,
    std::shared_ptr<ZelkO365AuthManagerProtocol> o365AuthManager,
    std::shared_ptr<basecore::UserSessionProtocol> userSession,
    std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
    std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> appOwnerFeatureManager)
{
    auto manager = std::make_shared<CalendarAuthManager>(
        std::move(userDefaults), std::move(googleAuthManager), std::move(o365AuthManager),
        std::move(userSession), std::move(interAppCommunicationManager), std::move(appOwnerFeatureManager));
    manager->restoreConnection();
    manager->_updater.keepUpToDate({manager->_google->isConnected(), manager->_o365->isConnected()}, manager,
                                   &CalendarAuthManager::signInChanged);
    // Signing out ends the calendar connection and deletes its keychain item.
    if (manager->_userSession) {
        auto signedIn = manager->_userSession->signedIn();
        manager->_updater.onTransition(signedIn, [weak = std::weak_ptr<CalendarAuthManager>(manager)](
                                                     const std::optional<bool>& before, bool now) {
            auto self = weak.lock();
            if (self && before && *before && !now &&
                self->_connectedService->value() != CalendarService::none) {
                LOG_INFO("Signed out: the calendar is disconnected");
                self->setConnectedService(CalendarService::none);
            }
        });
    }
    return manager;
}

CalendarAuthManager::CalendarAuthManager(
    std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
    std::shared_ptr<ZelkGoogleAuthManagerProtocol> googleAuthManager,
    std::shared_ptr<ZelkO365AuthManagerProtocol> o365AuthManager,
    std::shared_ptr<basecore::UserSessionProtocol> userSession,
    std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
    std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> appOwnerFeatureManager)
    : _defaults(std::move(userDefaults))
    , _google(std::move(googleAuthManager))
    , _o365(std::move(o365AuthManager))
    , _userSession(std::move(userSession))
    , _interApp(std::move(interAppCommunicationManager))
    , _features(std::move(appOwnerFeatureManager))
{
    foundation::precondition(_defaults && _google && _o365 && _interApp,
                             "CalendarAuthManager: its collaborators");
    _connectedService = std::make_shared<talvo::StoredProperty<CalendarService>>(CalendarService::none);
    _remindMeLater = _defaults->boolForKey(CommonUserDefaultsKeys::CalendarRemindMeLater);
    _noCalendar = _defaults->boolForKey(CommonUserDefaultsKeys::CalendarNoCalendar);
    static const bool reflected = foundation::reflectClass(
        "CalendarAuthManager", foundation::StoredProperties<CalendarAuthManager>()
                                   .add("connectedService", &CalendarAuthManager::_connectedService)
                                   .add("pending", &CalendarAuthManager::_pending)
                                   .add("remindMeLater", &CalendarAuthManager::_remindMeLater)
                                   .add("noCalendar", &CalendarAuthManager::_noCalendar));
    (void)reflected;
}

void CalendarAuthManager::restoreConnection()
{
    auto stored = _defaults->string(CommonUserDefaultsKeys::ConnectedCalendarService);
    auto service = stored ? kCalendarServices.fromRawValue(*stored) : std::nullopt;
    if (stored && !service)
        LOG_WARNING("The stored calendar connection \"{}\" is not known; none is connected", *stored);
    if (!service || service == CalendarService::none)
        return;
    // A connection belongs to the user who made it.
    auto owner = _defaults->object(CommonUserDefaultsKeys::CalendarConnectionUserID)
                     ? std::optional<std::int64_t>(
                           _defaults->integer(CommonUserDefaultsKeys::CalendarConnectionUserID))
                     : std::nullopt;
    auto user = _userSession ? _userSession->userID()->value() : std::nullopt;
    if (!owner || !user || *owner != *user) {
        LOG_INFO("The stored calendar connection is not the signed-in user's; none is connected");
        return;
    }
    bool restored = false;
    if (*service == CalendarService::GoogleCalendar)
        restored = _google->restoreConnection();
    else if (*service == CalendarService::MicrosoftOffice365)
        restored = _o365->restoreConnection();
    else
        restored = true;
    if (restored)
        _connectedService->setValue(*service);
}

void CalendarAuthManager::setConnectedService(CalendarService service)
{
    switch (service) {
    case CalendarService::GoogleCalendar:
        _pending = service;
        _google->signIn();
        return;
    case CalendarService::MicrosoftOffice365:
        _pending = service;
        _o365->signIn();
        return;
    case CalendarService::MicrosoftOutlook:
    case CalendarService::none:
        _pending.reset();
        _google->disconnect();
        _o365->disconnect();
        connect(service);
        return;
    }
}

void CalendarAuthManager::signInChanged()
{
    if (_pending == CalendarService::GoogleCalendar && _google->isConnected()->value()) {
        _o365->disconnect();
        connect(CalendarService::GoogleCalendar);
    } else if (_pending == CalendarService::MicrosoftOffice365 && _o365->isConnected()->value()) {
        _google->disconnect();
        connect(CalendarService::MicrosoftOffice365);
    } else if ((_connectedService->value() == CalendarService::GoogleCalendar &&
                !_google->isConnected()->value()) ||
               (_connectedService->value() == CalendarService::MicrosoftOffice365 &&
                !_o365->isConnected()->value())) {
        connect(CalendarService::none);
    }
}

void CalendarAuthManager::connect(CalendarService service)
{
    if (_pending == service)
        _pending.reset();
    _defaults->set(foundation::PropertyValue(std::string(kCalendarServices.rawValue(service))),
                   CommonUserDefaultsKeys::ConnectedCalendarService);
    auto user = _userSession ? _userSession->userID()->value() : std::nullopt;
    if (service != CalendarService::none && user)
        _defaults->set(foundation::PropertyValue(*user), CommonUserDefaultsKeys::CalendarConnectionUserID);
    else
        _defaults->removeObject(CommonUserDefaultsKeys::CalendarConnectionUserID);
    if (_connectedService->setValue(service))
        _interApp->post(InterAppMessage::calendarConnectionChanged,
                        {{"service", std::string(kCalendarServices.rawValue(service))}});
}

void CalendarAuthManager::setRemindMeLater(bool value)
{
    _remindMeLater = value;
    _defaults->set(foundation::PropertyValue(value), CommonUserDefaultsKeys::CalendarRemindMeLater);
}

void CalendarAuthManager::setNoCalendar(bool value)
{
    _noCalendar = value;
    _defaults->set(foundation::PropertyValue(value), CommonUserDefaultsKeys::CalendarNoCalendar);
}

} // namespace common
