/*
 * Measures the time and the heap allocations that one incoming message costs the group chat panel
 * and the direct message list. Replaced global new and delete count through one process-wide
 * counter, and each benchmark adds up the counter's growth around the received call, then reports
 * the mean per iteration. Work on other threads during that call is counted too.
 */
#include "app/chat/ChatPanelViewModel.h"
#include "app/chat/DirectMessages/DirectMessageListViewModel.h"
#include "tests/app/support/ChatWorld.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

// Counts the allocations made while a benchmark runs.
namespace {
// Constant-initialised, so allocations made by other static initialisers before main can already
// use it.
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size)
{
    // Relaxed order is enough, as the counter guards no other data. The standard array new
    // forwards here and is counted; direct malloc calls are not.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request asks for one
    // byte.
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
// The compiler may choose the sized form, so both must release with free.
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

// The chat tests' meeting, with the side panel on another tab (nothing is cleared).
struct Meeting : chattest::ClockHolder, chattest::ChatWorld {
    Meeting() { sidePanel->tab->setValue(app::SidePanelTab::people); }

    static std::shared_ptr<const clientcore::ChatMessage> message(const std::string& guid, int second)
    {
        return ChatWorld::message(guid, guid, false,
                                  "Message number " + std::to_string(second) + " of the run :)", second);
    }
};

// The 501st message of a 500-message group chat: every entry is made and measured again.
void groupChatTakesThe501stMessage(benchmark::State& state)
{
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto meeting = std::make_unique<Meeting>();
        auto model = app::ChatPanelViewModel::create(*meeting->container);
        // Messages are 20 seconds apart, and every seventh, from index 0, is from g-bob: 72 of the
        // 500. The last is from g-ann at 9980, and the measured one follows from her at 10000.
        for (int index = 0; index < 500; ++index)
            meeting->chat->received(Meeting::message(index % 7 ? "g-ann" : "g-bob", index * 20));
        state.ResumeTiming();
        const long before = gAllocations.load();
        meeting->chat->received(Meeting::message("g-ann", 500 * 20));
        allocations += gAllocations.load() - before;
        benchmark::DoNotOptimize(model->chatEntries()->value().size());
        state.PauseTiming();
        // The model goes before the meeting whose container it was made from. Both are rebuilt for
        // each iteration, or the next would measure message 502.
        model.reset();
        meeting.reset();
        state.ResumeTiming();
    }
    state.counters["allocations"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(groupChatTakesThe501stMessage)->Unit(benchmark::kMillisecond);

// A private message from one of 100 partners with conversations: the list is rebuilt and re-sorted.
void directMessageListReSorts100Partners(benchmark::State& state)
{
    Meeting meeting;
    std::vector<std::shared_ptr<clientcore::Participant>> partners;
    for (int index = 0; index < 100; ++index) {
        auto participant = meeting.join("g-" + std::to_string(index), "Person " + std::to_string(index));
        partners.push_back(participant);
        // Odd indexes get an opening message, so 50 conversations exist before the loop starts.
        if (index % 2)
            meeting.privateChat->received(participant, Meeting::message(participant->guid(), index));
    }
    auto model = app::DirectMessageListViewModel::create(*meeting.container);
    long allocations = 0;
    int second = 1000;
    for (auto _ : state) {
        // Senders take turns and times keep rising past the opening 0 to 99: the first pass uses
        // partner 0 at time 1001, the next partner 1 at 1002. The meeting is kept between
        // iterations, so conversations grow as the run goes on.
        const auto& from = partners[static_cast<std::size_t>(second) % partners.size()];
        const long before = gAllocations.load();
        meeting.privateChat->received(from, Meeting::message(from->guid(), ++second));
        allocations += gAllocations.load() - before;
        benchmark::DoNotOptimize(model->arrangedEntries()->value().front());
    }
    state.counters["allocations"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(directMessageListReSorts100Partners)->Unit(benchmark::kMillisecond);

} // namespace
