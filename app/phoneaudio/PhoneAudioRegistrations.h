#pragma once

namespace basecore {
class Container;
}

namespace app {

// The remembered phone choices (app scope, made at start-up by `initEagerPhoneAudioObjects`).
void registerPhoneAudioServices(basecore::Container& container);
void initEagerPhoneAudioObjects(basecore::Container& container);
// The call-me progress of each meeting.
void registerPhoneAudioMeetingServices(basecore::Container& container);
// The in-meeting root's phone, call-progress, pairing and confirmation dialogs.
void registerPhoneAudioInterfaceFiles();

} // namespace app
