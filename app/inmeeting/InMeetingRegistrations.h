#pragma once

namespace basecore {
class Container;
}

namespace app {

// Registers the in-meeting window's meeting-scope services in a meeting container: the leave manager.
// Each is made on first resolution and lives as long as the container.
void registerInMeetingServices(basecore::Container& container);

// Registers the in-meeting window's storyboards and nibs, unless the program has them already, and what
// its dialog slot shows: its own dialogs, the device dialogs and the moderator prompts.
void registerInMeetingInterfaceFiles();

} // namespace app
