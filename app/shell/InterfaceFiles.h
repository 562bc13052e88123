#pragma once

namespace app {

// Registers every storyboard and nib of the program, subsystem by subsystem: the screens the main
// window, the meeting window and the floating windows make by name. `main` calls it once at start;
// calling it again changes nothing.
void registerApplicationInterfaceFiles();

} // namespace app
