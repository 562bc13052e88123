#pragma once

namespace app {

// Registers the storyboard "MainWindowController": the main window (its controller the initial
// scene), the head view with the main view embedded in its container, the spinner and the blocker,
// and the title-bar accessories "leftAccessory", "rightAccessory" and "rdcAccessory". The program
// calls it once at start; later calls change nothing. Main thread only.
void registerMainWindowStoryboard();

} // namespace app
