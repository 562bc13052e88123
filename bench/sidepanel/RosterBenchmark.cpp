// Roster changes in a 200-participant meeting: one participant joins or leaves per iteration while the
// people tab's model is alive. Reports the time per change and, after the run, the entries and the
// subscriptions on the participants' properties that are still alive (they must stay one set's worth).

#include "app/sidepanel/Roster/RosterPanelEntry.h"
#include "app/sidepanel/Roster/RosterPanelViewModel.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/ModeratorActionsManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/PinningManager.h"
#include "frameworks/clientcore/RDCBystanderManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/TestClock.h"
#include "tests/app/support/SessionFakes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using clientcore::Participant;
using clientcore::ParticipantEndpointType;

// Gives fixed answers for a meeting in which the user is a moderator, so the model can be built
// without joining anything. selfIsModerator() and the property start out in agreement; a benchmark
// that changes the property would have to change the method too.
class BenchMeetingSession final : public clientcore::MeetingSessionProtocol {
public:
    // Public so that the benchmark can hand this same property to ModeratorActionsManager.
    std::shared_ptr<talvo::StoredProperty<bool>> moderator =
        std::make_shared<talvo::StoredProperty<bool>>(true);

    std::shared_ptr<basecore::Container> container() const override { return nullptr; }
    std::string meetingID() const override { return "320320320"; }
    std::optional<std::string> meetingGUID() const override { return std::nullopt; }
    std::optional<std::string> participantGUID() const override { return std::nullopt; }
    foundation::WallTime timestamp() const override { return {}; }
    bool selfIsModerator() const override { return true; }
    std::shared_ptr<const talvo::Property<bool>> isModerator() const override { return moderator; }
    std::shared_ptr<const api::ScheduledMeeting> scheduledMeeting() const override { return nullptr; }
    // Returned by reference, so the features and the phone details have to be members that live as
    // long as the session.
    const clientcore::MeetingFeatures& features() const override { return _features; }
    const clientcore::PhoneContactInfo& phoneContactInfo() const override { return _phone; }
    std::string meetingTitle() const override { return "Bench"; }
    std::optional<std::string> meetingJoinLink() const override
    {
        return "https://corvana.example/j/320320320";
    }
    bool useZivuvoViews() const override { return false; }
    bool confirmBeforeLeaving() const override { return false; }
    bool muteAudioByDefault() const override { return false; }
    bool muteVideoByDefault() const override { return false; }

private:
    clientcore::MeetingFeatures _features{};
    clientcore::PhoneContactInfo _phone{};
};

// Registers one ready-made object under an interface. Service has to be named by the caller, while
// Implementation is deduced. The factory holds a shared pointer, so the object lives as long as
// the factory does and resolving gives the same one each time; the stated return type converts it
// to the interface.
template <typename Service, typename Implementation>
void add(basecore::Container& container, const std::shared_ptr<Implementation>& service)
{
    container.registerService<Service>(
        [service](basecore::Resolver&) -> std::shared_ptr<Service> { return service; });
}

void BM_RosterChangeWith200Participants(benchmark::State& state)
{
    foundation::TestClock clock;
    auto self = std::make_shared<Participant>("guid-self", "Ada", ParticipantEndpointType::currentApp, true);
    auto roster = std::make_shared<clientcore::RosterManager>(self);
    auto session = std::make_shared<BenchMeetingSession>();
    auto container = basecore::Container::create();
    add<clientcore::RosterManagerProtocol>(*container, roster);
    add<clientcore::MeetingSessionProtocol>(*container, session);
    add<clientcore::MuteManagerProtocol>(
        *container, std::make_shared<clientcore::MuteManager>(false, false, nullptr, nullptr));
    add<clientcore::ModeratorActionsManagerProtocol>(
        *container,
        std::make_shared<clientcore::ModeratorActionsManager>(
            session->moderator, roster->participants(), clientcore::ModeratorActionsManager::Requests{}));
    add<basecore::UserSessionProtocol>(*container, std::make_shared<apptest::FakeUserSession>());
    add<basecore::UserDefaultsProtocol>(*container,
                                        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.rosterbench"));
    add<clientcore::RDCBystanderManagerProtocol>(*container,
                                                 std::make_shared<clientcore::RDCBystanderManager>());
    // Takes the participants property itself and not a copy of its value, because the participants
    // below join only afterwards.
    add<clientcore::PinningManagerProtocol>(
        *container, std::make_shared<clientcore::PinningManager>(roster->participants()));
    // With the user's own participant these 199 make 200. They join before the model is made, so
    // it starts from a full list and their cost stays out of the timed loop.
    for (int i = 0; i < 199; ++i)
        roster->participantJoined(std::make_shared<Participant>("guid-" + std::to_string(i),
                                                                "Participant " + std::to_string(i),
                                                                ParticipantEndpointType::currentApp, false));
    auto model = app::RosterPanelViewModel::create(container);

    // Weak pointers, so that keeping this record does not itself keep entries alive and spoil the
    // count at the end.
    std::vector<std::weak_ptr<app::RosterPanelEntry>> made;
    int changes = 0;
    // One object serves all the joins, so the same participant comes back each time with its
    // properties and whatever subscriptions are still on them.
    auto late =
        std::make_shared<Participant>("guid-late", "Late Comer", ParticipantEndpointType::browser, false);
    for (auto _ : state) {
        // Even passes join and odd ones leave, starting from a roster without this participant, so
        // no pass joins twice or removes someone absent.
        if (changes % 2 == 0)
            roster->participantJoined(late);
        else
            roster->participantLeft("guid-late");
        ++changes;
        // Notes the entries the model shows after this change. The walk is inside the timed loop
        // and so is part of the reported time.
        for (const auto& entry : model->participantEntries()->value())
            made.push_back(entry);
    }
    std::size_t alive = 0;
    // An expired pointer means that nothing owns the entry any more; what is left is still held
    // somewhere, by the model or by a leftover reference.
    for (const auto& entry : made)
        alive += entry.expired() ? 0 : 1;
    // Adds the subscribers of the one scroll event to those of three properties per participant.
    // With one subscriber on each property, 200 participants give 600 plus the scroll event's own;
    // a total that grew with the number of changes would show subscriptions left behind.
    std::size_t subscriptions = model->events().scrolled.subscriberCount();
    for (const auto& participant : roster->participants()->value())
        subscriptions += participant->name()->subscriberCount() + participant->dropping()->subscriberCount() +
                         participant->talkDetected()->subscriberCount();
    state.counters["participants"] = static_cast<double>(roster->participants()->value().size());
    state.counters["entriesAlive"] = static_cast<double>(alive);
    state.counters["subscriptionsAlive"] = static_cast<double>(subscriptions);
}
// The count is fixed and even: 50 joins and 50 leaves, so the late participant is gone again when
// the counters are read. It also bounds the record of weak pointers: with one entry per
// participant, 50 × 201 + 50 × 200 = 20,050.
BENCHMARK(BM_RosterChangeWith200Participants)->Iterations(100)->Unit(benchmark::kMicrosecond);

} // namespace
