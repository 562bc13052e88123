#pragma once

namespace basecore {
class Container;
}

namespace app {

// Registers the floating widget's meeting-scope service in a meeting container: one widget manager,
// made on first resolution, living as long as the container.
void registerTouchBarMeetingServices(basecore::Container& container);

// Registers the floating widget's storyboard and the Touch Bar greeting's nib, unless the program has
// them already.
void registerTouchBarInterfaceFiles();

} // namespace app
