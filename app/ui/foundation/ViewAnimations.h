#pragma once

#include <functional>
#include <memory>

namespace kit {
class View;
}

namespace app {

// Lays out the view's subtree inside an animation group that allows implicit animation, so moved
// frames animate over the context's default duration; `completionHandler` runs when the group ends.
void animateLayout(const std::shared_ptr<kit::View>& view, std::function<void()> completionHandler = {});

// Fade the view's layer in (opacity 0 → 1) or out (1 → 0) over 0.2 s, beginning `delay` seconds from
// now; until then the layer keeps its present opacity. Each first removes every motion animation of
// the layer, so a later call replaces a pending or running fade. A view without a layer is left alone.
void animateIn(kit::View& view, double delay);
void animateOut(kit::View& view, double delay);

inline constexpr double kFadeDuration = 0.2;

} // namespace app
