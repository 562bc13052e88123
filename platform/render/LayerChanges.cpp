#include "platform/render/LayerChanges.h"

#include "platform/kit/layers/Layer.h"

namespace render::detail {

namespace {

// The count lives in the layer's own change handler, so it goes with the layer. A table beside the
// layers would have to hold them weakly, and a weak reference keeps a layer's storage (one
// allocation with its control block) after the layer has ended.
struct CountChanges {
    std::uint64_t count = 0;
    void operator()(kit::Layer&) { ++count; }
};

} // namespace

std::uint64_t changeCount(const std::shared_ptr<kit::Layer>& layer)
{
    if (const auto* counter = layer->changeHandler().target<CountChanges>())
        return counter->count;
    layer->setChangeHandler(CountChanges{});
    return 0;
}

} // namespace render::detail
