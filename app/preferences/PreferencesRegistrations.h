#pragma once

namespace basecore {
class Container;
}

namespace app {

// The app-scope services of preferences and onboarding: the audio-preference notice's state and the
// first-time hint flags (made at first use).
void registerPreferencesServices(basecore::Container& container);

} // namespace app
