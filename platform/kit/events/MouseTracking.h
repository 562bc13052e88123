#pragma once

#include "platform/kit/Forward.h"

#include <functional>

namespace kit {

// The nested loop a press on a control runs inside its `mouseDown`: it takes the drags and the
// release from the application's event queue (running the main run loop in `eventTracking` mode
// while it waits, so tracking timers run and default-mode timers wait) and returns after the release.
//
// `highlight` runs with true at the start, then each time the pointer leaves or re-enters the view's
// bounds by moving (a view that moves under a still pointer keeps the press, or stays left), and with
// false at the end. The answer is whether the release was inside; false too when the loop ends without
// a release (nothing left that could post one, headless). The release is consumed: the window does not
// see it.
bool trackMouse(View& view, const Event& mouseDown, const std::function<void(bool highlighted)>& highlight);

} // namespace kit
