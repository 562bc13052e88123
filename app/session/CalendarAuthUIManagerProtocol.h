#pragma once

#include <optional>
#include <string>

namespace app {

// The result of the browser's calendar-extension check, for the calendar sign-in screens.
class CalendarAuthUIManagerProtocol {
public:
    virtual ~CalendarAuthUIManagerProtocol() = default;
    virtual void
    onGoogleCalendarExtensionInstallationStatus(bool browserHasExtension, bool browserSupportsExtension,
                                                const std::optional<std::string>& browserUserAgent) = 0;
};

} // namespace app
