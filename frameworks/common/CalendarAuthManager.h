#pragma once

#include "frameworks/common/InterAppCommunicationManager.h"

#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include "platform/foundation/EnumTable.h"

#include <memory>

namespace basecore {
class AppOwnerFeatureManagerProtocol;
class UserDefaultsProtocol;
class UserSessionProtocol;
} // namespace basecore

namespace common {

class ZelkGoogleAuthManagerProtocol;
class ZelkO365AuthManagerProtocol;

// The calendar the upcoming meetings come from, in this order. Raw values are stored in the defaults.
enum class CalendarService { GoogleCalendar, MicrosoftOutlook, MicrosoftOffice365, none };
inline constexpr foundation::EnumTable<CalendarService, 4> kCalendarServices{{{
    {CalendarService::GoogleCalendar, "GoogleCalendar"},
    {CalendarService::MicrosoftOutlook, "MicrosoftOutlook"},
    {CalendarService::MicrosoftOffice365, "MicrosoftOffice365"},
    {CalendarService::none, "none"},
}}};
inline std::string_view rawValue(CalendarService value)
{
    return kCalendarServices.rawValue(value);
}

// Which calendar is connected, and the reminder's two remembered flags. The defaults keep the connected
// service, the user it belongs to and the flags; the calendars' tokens are in the keychain (see
// `CalendarSignIn`). At start a Google or Office 365 connection comes back only for the user who made it
// and only when its keychain item can be read; signing out disconnects it.
class CalendarAuthManagerProtocol {
public:
    virtual ~CalendarAuthManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<CalendarService>> connectedService() const = 0;
    // Google and Office 365 start the browser sign-in and take effect when it succeeds; Outlook takes
    // effect at once; none disconnects.
    virtual void setConnectedService(CalendarService service) = 0;
    virtual bool remindMeLater() const = 0;
    virtual void setRemindMeLater(bool value) = 0;
    virtual bool noCalendar() const = 0;
    virtual void setNoCalendar(bool value) = 0;
};

class CalendarAuthManager final : public CalendarAuthManagerProtocol,
                                  public std::enable_shared_from_this<CalendarAuthManager> {
public:
    static std::shared_ptr<CalendarAuthManager>
    create(std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
           std::shared_ptr<ZelkGoogleAuthManagerProtocol> googleAuthManager,
           std::shared_ptr<ZelkO365AuthManagerProtocol> o365AuthManager,
           std::shared_ptr<basecore::UserSessionProtocol> userSession,
           std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
           std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> appOwnerFeatureManager);

    CalendarAuthManager(std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
                        std::shared_ptr<ZelkGoogleAuthManagerProtocol> googleAuthManager,
                        std::shared_ptr<ZelkO365AuthManagerProtocol> o365AuthManager,
                        std::shared_ptr<basecore::UserSessionProtocol> userSession,
                        std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
                        std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> appOwnerFeatureManager);

    std::shared_ptr<const talvo::Property<CalendarService>> connectedService() const override
    {
        return _connectedService;
    }
    void setConnectedService(CalendarService service) override;
    bool remindMeLater() const override { return _remindMeLater; }
    void setRemindMeLater(bool value) override;
    bool noCalendar() const override { return _noCalendar; }
    void setNoCalendar(bool value) override;

private:
    void restoreConnection();
    void connect(CalendarService service);
    void signInChanged();

    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<ZelkGoogleAuthManagerProtocol> _google;
    std::shared_ptr<ZelkO365AuthManagerProtocol> _o365;
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<InterAppCommunicationManagerProtocol> _interApp;
    std::shared_ptr<basecore::AppOwnerFeatureManagerProtocol> _features;
    std::shared_ptr<talvo::StoredProperty<CalendarService>> _connectedService;
    std::optional<CalendarService> _pending;
    bool _remindMeLater = false;
    bool _noCalendar = false;
    talvo::TalvoUpdater _updater;
};

} // namespace common
