#include "app/chat/ChatPanelViewModel.h"
#include "app/chat/ChatUIManager.h"
#include "app/chat/DirectMessages/DirectMessageListViewModel.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/PrivateChatManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "platform/foundation/TestClock.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

// Counts the allocations made while a benchmark runs.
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

class QuietSidePanel final : public app::SidePanelUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<app::SidePanelTab>> currentTab() const override { return tab; }
    std::shared_ptr<const talvo::Property<bool>> isSidePanelOpen() const override { return flag; }
    std::shared_ptr<const talvo::Property<bool>> settingsTabActive() const override { return flag; }
    std::shared_ptr<const talvo::Property<int>> unreadChatCount() const override { return zero; }
    std::shared_ptr<const talvo::Property<int>> unreadCountForApps() const override { return zero; }
    void switchToTab(app::SidePanelTab) override {}

    std::shared_ptr<talvo::StoredProperty<app::SidePanelTab>> tab =
        std::make_shared<talvo::StoredProperty<app::SidePanelTab>>(app::SidePanelTab::people);
    std::shared_ptr<talvo::StoredProperty<bool>> flag = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<int>> zero = std::make_shared<talvo::StoredProperty<int>>(0);
};

// A meeting container with the core's chat managers, the chat tab's state and a side panel on another
// tab (nothing is cleared).
struct Meeting {
    Meeting()
    {
        roster = std::make_shared<clientcore::RosterManager>(self);
        privateChat =
            std::make_shared<clientcore::PrivateChatManager>(roster->participants(), "g-self", "Tess", true);
        chatUI = app::ChatUIManager::create(chat, privateChat);
        container->registerService<clientcore::ChatManagerProtocol>(
            [c = chat](basecore::Resolver&) { return c; });
        container->registerService<clientcore::PrivateChatManagerProtocol>(
            [c = privateChat](basecore::Resolver&) { return c; });
        container->registerService<clientcore::RosterManagerProtocol>(
            [r = roster](basecore::Resolver&) { return r; });
        container->registerService<app::ChatUIManagerProtocol>(
            [c = chatUI](basecore::Resolver&) { return c; });
        container->registerService<app::SidePanelUIManagerProtocol>(
            [s = std::make_shared<QuietSidePanel>()](basecore::Resolver&) { return s; });
    }

    static std::shared_ptr<const clientcore::ChatMessage> message(const std::string& guid, int second)
    {
        using namespace std::chrono;
        return std::make_shared<const clientcore::ChatMessage>(
            guid, guid, false, "Message number " + std::to_string(second) + " of the run :)",
            foundation::WallTime(seconds(1'800'000'000 + second)));
    }

    foundation::TestClock clock;
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<clientcore::Participant> self = std::make_shared<clientcore::Participant>(
        "g-self", "Tess", clientcore::ParticipantEndpointType::currentApp, true);
    std::shared_ptr<clientcore::RosterManager> roster;
    std::shared_ptr<clientcore::ChatManager> chat = std::make_shared<clientcore::ChatManager>(nullptr);
    std::shared_ptr<clientcore::PrivateChatManager> privateChat;
    std::shared_ptr<app::ChatUIManager> chatUI;
};

// The 501st message of a 500-message group chat: every entry is made and measured again.
void groupChatTakesThe501stMessage(benchmark::State& state)
{
    long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto meeting = std::make_unique<Meeting>();
        auto model = app::ChatPanelViewModel::create(*meeting->container);
        for (int index = 0; index < 500; ++index)
            meeting->chat->received(Meeting::message(index % 7 ? "g-ann" : "g-bob", index * 20));
        state.ResumeTiming();
        const long before = gAllocations.load();
        meeting->chat->received(Meeting::message("g-ann", 500 * 20));
        allocations += gAllocations.load() - before;
        benchmark::DoNotOptimize(model->chatEntries()->value().size());
        state.PauseTiming();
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
        auto participant = std::make_shared<clientcore::Participant>(
            "g-" + std::to_string(index), "Person " + std::to_string(index),
            clientcore::ParticipantEndpointType::currentApp, false);
        meeting.roster->participantJoined(participant);
        partners.push_back(participant);
        if (index % 2)
            meeting.privateChat->received(participant, Meeting::message(participant->guid(), index));
    }
    auto model = app::DirectMessageListViewModel::create(*meeting.container);
    long allocations = 0;
    int second = 1000;
    for (auto _ : state) {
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
