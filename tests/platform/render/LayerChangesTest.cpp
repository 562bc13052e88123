#include "platform/render/LayerChanges.h"
#include "platform/kit/layers/Layer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

using render::detail::changeCount;

namespace {

// Counts the layers whose storage has been given back. A layer made with make_shared lives in one
// allocation with its control block, which a weak reference anywhere keeps after the layer ends.
struct Storage {
    int released = 0;
};

template <class T> struct CountingAllocator {
    using value_type = T;
    Storage* storage;
    explicit CountingAllocator(Storage* storage)
        : storage(storage)
    {
    }
    template <class U>
    CountingAllocator(const CountingAllocator<U>& other)
        : storage(other.storage)
    {
    }
    T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
    void deallocate(T* p, std::size_t n)
    {
        ++storage->released;
        std::allocator<T>().deallocate(p, n);
    }
    template <class U> bool operator==(const CountingAllocator<U>& other) const
    {
        return storage == other.storage;
    }
};

std::shared_ptr<kit::Layer> makeLayer(Storage& storage)
{
    return std::allocate_shared<kit::Layer>(CountingAllocator<kit::Layer>(&storage));
}

} // namespace

TEST(LayerChangesTest, CountsChangesOfTheLayerAndOfTheLayersBelowIt)
{
    auto parent = kit::Layer::make();
    auto child = kit::Layer::make();
    parent->addSublayer(child);
    EXPECT_EQ(changeCount(parent), 0u);
    EXPECT_EQ(changeCount(child), 0u);

    parent->setOpacity(0.5);
    const auto afterParent = changeCount(parent);
    EXPECT_GT(afterParent, 0u);
    EXPECT_EQ(changeCount(child), 0u);

    child->setOpacity(0.25);
    EXPECT_GT(changeCount(child), 0u);
    EXPECT_GT(changeCount(parent), afterParent);
}

TEST(LayerChangesTest, ALayerThatHasEndedLeavesNothingBehind)
{
    Storage storage;
    constexpr int kLayers = 50; // fewer than any periodic clean-up would wait for
    for (int i = 0; i < kLayers; ++i) {
        auto layer = makeLayer(storage);
        changeCount(layer);
        layer->setOpacity(0.5);
        EXPECT_GT(changeCount(layer), 0u);
    }
    EXPECT_EQ(storage.released, kLayers);
}

TEST(LayerChangesTest, ANewLayerStartsFromNothingEvenWhereAnEndedOneLived)
{
    // The allocator is free to hand the same address out again; a count must not carry over.
    for (int i = 0; i < 20; ++i) {
        auto layer = kit::Layer::make();
        ASSERT_EQ(changeCount(layer), 0u);
        layer->setOpacity(0.5);
        layer->setOpacity(1.0);
    }
}
