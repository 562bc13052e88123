#pragma once

namespace basecore {
class Container;
}

namespace app {

// The call controls' app-scope services: the saved mute state and the audio-connection preference.
void registerCallControlsServices(basecore::Container& container);

} // namespace app
