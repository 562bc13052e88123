#pragma once

#include "app/services/PreferencesDisplayManagerProtocol.h"

namespace app {

class PreferencesDisplayManager final : public PreferencesDisplayManagerProtocol {
public:
    const PreferencesDisplayManagerEvents& events() const override { return _events; }
    void showPreferences() override { _events.showPreferences.trigger(); }

private:
    PreferencesDisplayManagerEvents _events;
};

} // namespace app
