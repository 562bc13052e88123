#pragma once

#include "app/devices/DevicePreferenceManager.h"

#include <memory>

namespace basecore {
class Container;
class UserDefaultsProtocol;
} // namespace basecore

namespace app {

// The device policy, made before the meeting core's client object, which takes it as its
// device-preference delegate; `registerDevicesServices` then registers it under its own interface.
std::shared_ptr<DevicePreferenceManagerProtocol>
makeDevicePreferenceManager(std::shared_ptr<basecore::UserDefaultsProtocol> defaults);

// The app-scope device services: the device policy, the linked headset halves, the device screens'
// shared state, the permission refresh, the out-of-meeting coaching and the missing-device state.
void registerDevicesServices(basecore::Container& container);
// The ones that work from the start of the application.
void initEagerDevicesObjects(basecore::Container& container);
// The dialogs' storyboards and the not-detected popup's. The ones the in-meeting root shows in its dialog
// slot (coaching, missing audio devices, stuck audio thread) the root registers: this folder sits below it.
void registerDevicesInterfaceFiles();
// The meeting-scope ones: the in-meeting coaching and the audio-thread dialog's state.
void registerDevicesMeetingServices(basecore::Container& container);

} // namespace app
