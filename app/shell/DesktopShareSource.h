#pragma once

namespace app {

// Installs the X11 desktop as what meetings share from: the other programs' windows, with their icons,
// and capture streams of a display, a program or a window. Part of the program, beside main.
void installDesktopShareSource();

} // namespace app
