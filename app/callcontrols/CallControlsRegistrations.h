#pragma once

namespace basecore {
class Container;
}

namespace app {

// The call controls' app-scope services: the saved mute state and the audio-connection preference.
void registerCallControlsServices(basecore::Container& container);

// The call controls' meeting-scope services: the controls' visibility and the in-meeting mute control.
void registerCallControlsMeetingServices(basecore::Container& container);

} // namespace app
