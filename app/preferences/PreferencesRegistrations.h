#pragma once

namespace basecore {
class Container;
}

namespace app {

// The app-scope services of preferences, onboarding and branding: the audio-preference notice's state,
// the first-time hint flags and the custom branding with its image cache (made at first use).
void registerPreferencesServices(basecore::Container& container);

} // namespace app
