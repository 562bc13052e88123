#pragma once

namespace app {

// The self view's entry after joining: full screen, moving to the bottom right or to the centre, done.
// The stage owns it; its self view follows it.
enum class InmeetingTransitionAnimationStates {
    fullScreenSelfView,
    transitioningToBottomRight,
    transitioningToCenter,
    done
};

} // namespace app
