#include "platform/render/LayerChanges.h"

#include "platform/kit/layers/Layer.h"

#include <unordered_map>

namespace render::detail {

namespace {

struct Entry {
    std::weak_ptr<kit::Layer> layer;
    std::uint64_t count = 0;
};

std::unordered_map<const kit::Layer*, Entry>& entries()
{
    static std::unordered_map<const kit::Layer*, Entry> map;
    return map;
}

// Forgets layers that are gone, now and then, so that the table does not grow with every layer ever seen.
void sweep()
{
    auto& map = entries();
    for (auto it = map.begin(); it != map.end();)
        it = it->second.layer.expired() ? map.erase(it) : std::next(it);
}

} // namespace

std::uint64_t changeCount(const std::shared_ptr<kit::Layer>& layer)
{
    auto& map = entries();
    auto found = map.find(layer.get());
    if (found != map.end() && !found->second.layer.expired())
        return found->second.count;
    static std::size_t sinceSweep = 0;
    if (++sinceSweep >= 1024) {
        sinceSweep = 0;
        sweep();
    }
    map[layer.get()] = Entry{layer, 0};
    const kit::Layer* key = layer.get();
    layer->setChangeHandler([key](kit::Layer&) {
        auto& all = entries();
        if (auto it = all.find(key); it != all.end())
            ++it->second.count;
    });
    return 0;
}

} // namespace render::detail
