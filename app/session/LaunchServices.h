#pragma once

#include <map>
#include <optional>
#include <string>

// The narrow faces of the app's other services that URL launches call on. The shell, the calendar
// screens and the diagnostics implement them over their own managers.
namespace app {

// What a launch does to the application itself.
class LaunchApplicationControl {
public:
    virtual ~LaunchApplicationControl() = default;
    // Brings the main window back when it was minimised.
    virtual void unminimizeApplication() = 0;
    // Brings the application to the front, even over other applications.
    virtual void activateIgnoringOtherApps() = 0;
};

// The meeting time-zero record of the diagnostics' analytics helper.
class AnalyticsUtilProtocol {
public:
    virtual ~AnalyticsUtilProtocol() = default;
    virtual void trackMeetingTimeZero(const std::string& meetingId, const std::string& source) = 0;
    // The user opened the menu of the other join modes: the event "joinOptionClick".
    virtual void trackJoinOptionClicked() = 0;
};

// The result of the browser's calendar-extension check, for the calendar sign-in screens.
class CalendarAuthUIManagerProtocol {
public:
    virtual ~CalendarAuthUIManagerProtocol() = default;
    virtual void
    onGoogleCalendarExtensionInstallationStatus(bool browserHasExtension, bool browserSupportsExtension,
                                                const std::optional<std::string>& browserUserAgent) = 0;
};

// The user-session manager's handling of a single-sign-on answer that came back as a URL.
class SSOResponseHandlerProtocol {
public:
    virtual ~SSOResponseHandlerProtocol() = default;
    virtual void handleSSOResponseParams(const std::map<std::string, std::string>& params) = 0;
};

} // namespace app
