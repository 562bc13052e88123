#pragma once

#include <cstdint>
#include <memory>

namespace kit {
class Layer;
}

namespace render::detail {

// How many times the layer, or a layer below it, has reported a change (a property, the sublayers,
// the contents, an animation frame). The first call installs the layer's change handler, which every
// renderer then shares, so that a view's backing layer tree tells every renderer when it must repaint.
std::uint64_t changeCount(const std::shared_ptr<kit::Layer>& layer);

} // namespace render::detail
