/*
 * Times service resolution in two cases: a repeated lookup of one shared instance, and the
 * construction of a whole dependency graph. Both set up the container and its registrations before
 * the timed loop. In the graph case the factories call back into the resolver for their
 * dependencies, so one resolve of the last service recurses down to the first.
 */
#include "frameworks/basecore/Container.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

struct Singleton {
    int value = 1;
};

// 1,000,000 resolutions of a container-scope service that has been made.
void resolveCreatedSingletonMillionTimes(benchmark::State& state)
{
    auto container = basecore::Container::create();
    container->registerService<Singleton>([](basecore::Resolver&) { return std::make_shared<Singleton>(); })
        .inObjectScope(basecore::ObjectScope::container);
    // Makes the instance before the timed loop, so that no iteration pays for its construction.
    container->resolveRequired<Singleton>();
    constexpr int kResolutions = 1'000'000;
    for (auto _ : state) {
        long sum = 0;
        for (int index = 0; index < kResolutions; ++index)
            sum += container->resolve<Singleton>()->value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kResolutions);
    // Inverting the rate gives seconds per resolution: 20 ms for 1,000,000 resolutions is 2e-8,
    // which is 20 ns.
    state.counters["ns_per_resolution"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kResolutions),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(resolveCreatedSingletonMillionTimes)->Unit(benchmark::kMillisecond);

// Thirty services of graph scope; service N depends on services N-1, N-2 and N/2 (where they exist),
// so the graph shares most of its nodes.
constexpr int kServices = 30;

struct Node {
    std::vector<std::shared_ptr<void>> dependencies;
};
template <int N> struct Service : Node {
};

template <int N> void registerNode(basecore::Container& container)
{
    container.registerService<Service<N>>([](basecore::Resolver& resolver) {
        auto service = std::make_shared<Service<N>>();
        if constexpr (N >= 1)
            service->dependencies.push_back(resolver.resolveRequired<Service<N - 1>>());
        if constexpr (N >= 2)
            service->dependencies.push_back(resolver.resolveRequired<Service<N - 2>>());
        // From 5 on, N/2 is a third node (5/2 = 2, beside 4 and 3); for 4 it is 2 again, so that
        // node is held twice.
        if constexpr (N >= 4)
            service->dependencies.push_back(resolver.resolveRequired<Service<N / 2>>());
        return service;
    });
}

template <int... N> void registerGraph(basecore::Container& container, std::integer_sequence<int, N...>)
{
    (registerNode<N>(container), ...);
}

void resolveThirtyServiceGraph(benchmark::State& state)
{
    auto container = basecore::Container::create();
    registerGraph(*container, std::make_integer_sequence<int, kServices>{});
    for (auto _ : state) {
        // If nodes were not shared, the N-1 and N-2 dependencies alone would make this call build
        // over two million nodes instead of 30.
        auto root = container->resolveRequired<Service<kServices - 1>>();
        benchmark::DoNotOptimize(root.get());
    }
}
BENCHMARK(resolveThirtyServiceGraph)->Unit(benchmark::kMicrosecond);

} // namespace
