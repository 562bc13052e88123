#pragma once

#include "platform/foundation/Time.h"
#include "platform/kit/layers/AnimationTicker.h"

#include <memory>
#include <vector>

namespace kit {
class Layer;
}

namespace kit::detail {

// Steps the layers that have animations on the shared ticker: delivers the animations' start and stop
// callbacks at their times, drops finished ones, and reports each animating layer as changed every
// frame so the renderer paints its presentation. Internal to the kit.
class LayerAnimationEngine final {
public:
    static LayerAnimationEngine& shared();

    // Keeps `layer` stepping until its animations have all ended, with exact ticks at `times`.
    void track(const std::shared_ptr<Layer>& layer, const std::vector<foundation::TimeInterval>& times);

private:
    LayerAnimationEngine();
    bool tick(foundation::TimeInterval now);

    std::vector<std::weak_ptr<Layer>> _layers;
    AnimationTicker::ClientId _client;
};

} // namespace kit::detail
