#pragma once

#include "frameworks/basecore/Event.h"

namespace app {

class PreferencesDisplayManagerEvents final {
public:
    // Someone asked for the preferences window.
    basecore::Event showPreferences;
};

// Any part of the application asks for the preferences window through this service; the application
// delegate listens and opens it once the main window is shown.
class PreferencesDisplayManagerProtocol {
public:
    virtual ~PreferencesDisplayManagerProtocol() = default;
    virtual const PreferencesDisplayManagerEvents& events() const = 0;
    // Triggers `events().showPreferences`.
    virtual void showPreferences() = 0;
};

} // namespace app
