#pragma once

namespace app {

// How opaque a camera or microphone button is drawn on the Touch Bars and the floating widget: 1 while
// it can be used, 0.6 while it only looks disabled (it still takes the click that repairs the cause),
// 0.8 while it is disabled, whatever the pseudo-disabled flag says.
double muteButtonAlpha(bool enabled, bool pseudoDisabled);

} // namespace app
