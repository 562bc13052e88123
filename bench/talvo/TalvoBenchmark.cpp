#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// Counts the allocations made while a benchmark runs, to show what a notification costs in memory.
namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
// The replacement `new` above allocates with malloc, so free is its matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kSets = 100'000;
constexpr int kSubscribers = 10;

// 100,000 sets of a stored property with 10 subscribers each; every set is a change.
void storedPropertySetsWithTenSubscribers(benchmark::State& state)
{
    talvo::Lifetime lifetime;
    talvo::StoredProperty<int> property(0);
    long sum = 0;
    for (int index = 0; index < kSubscribers; ++index)
        property.onChange(lifetime, [&] { sum += property.value(); });
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        for (int set = 1; set <= kSets; ++set)
            property.setValue(property.value() + 1);
        allocations += gAllocations.load() - before;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSets);
    state.counters["ns_per_set"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kSets),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_set"] = static_cast<double>(allocations) / (state.iterations() * kSets);
}
BENCHMARK(storedPropertySetsWithTenSubscribers)->Unit(benchmark::kMillisecond);

// A derived property over seven parents, recalculated by a change of one parent, with one subscriber.
void derivedPropertyOverSevenParentsRecalculating(benchmark::State& state)
{
    std::vector<std::shared_ptr<talvo::StoredProperty<int>>> parents;
    for (int index = 0; index < 7; ++index)
        parents.push_back(std::make_shared<talvo::StoredProperty<int>>(index));
    auto derived = talvo::derive(
        parents[0], parents[1], parents[2], parents[3], parents[4], parents[5], parents[6],
        [](int a, int b, int c, int d, int e, int f, int g) { return a + b + c + d + e + f + g; });
    long notifications = 0;
    talvo::Lifetime lifetime;
    derived->onChange(lifetime, [&] { ++notifications; });
    int value = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        ++value;
        parents[static_cast<std::size_t>(value % 7)]->setValue(value);
        allocations += gAllocations.load() - before;
    }
    benchmark::DoNotOptimize(notifications);
    state.counters["allocations_per_recalculation"] = static_cast<double>(allocations) / state.iterations();
}
BENCHMARK(derivedPropertyOverSevenParentsRecalculating);

} // namespace
