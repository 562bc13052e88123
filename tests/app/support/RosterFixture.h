/*
 * Wires a people tab for tests from real roster logic and fake surroundings. The constructor
 * builds the participants and managers, the test adjusts them and adds people with join(), and
 * makeModel() puts them all in a new container and builds the view model from it. After that the
 * test acts through the members, which are the same objects the model uses, and reads the outcome
 * with displayedNames(), entryFor() or the recorded lists. Those two readers need a model, so
 * makeModel() must come first.
 */
#pragma once

// A meeting container with the meeting core's own roster, mute, pinning, moderator-action and
// desktop-control bystander services, and small fakes for the session and the app's services the
// people tab uses. Participants are added by name; the local one ("Ada") is there from the start.

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/MuteControlUIManagerProtocol.h"
#include "app/services/PasteboardProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/sidepanel/Roster/RosterPanelEntry.h"
#include "app/sidepanel/Roster/RosterPanelViewModel.h"
#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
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
#include "tests/app/support/HintFakes.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/PasteboardFakes.h"
#include "tests/app/support/RDCFakes.h"
#include "tests/app/support/SessionFakes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace rostertest {

using clientcore::Participant;
using clientcore::ParticipantEndpointType;

// Takes the value type from the argument: stored(false) is a bool property. Each call makes a
// separate one.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// Clicks are only counted. They don't mute anything or touch the flags, so a test that expects a
// changed mute state has to bring it about through the mute manager.
class FakeMuteControl final : public app::MuteControlUIManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<bool>> audioAlwaysMuted = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> cameraAlwaysMuted = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> audioEnabled = stored(true);
    std::shared_ptr<talvo::StoredProperty<bool>> videoEnabled = stored(true);
    std::shared_ptr<talvo::StoredProperty<bool>> audioNotAuthorized = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> videoNotAuthorized = stored(false);
    int audioClicks = 0;
    int videoClicks = 0;

    std::shared_ptr<const talvo::Property<bool>> audioControlAlwaysShowsMuted() const override
    {
        return audioAlwaysMuted;
    }
    std::shared_ptr<const talvo::Property<bool>> audioControlEnabled() const override { return audioEnabled; }
    // Shares its property with audioControlEnabled(), so switching off `audioEnabled` takes the
    // level meter with it.
    std::shared_ptr<const talvo::Property<bool>> audioMicLevelEnabled() const override
    {
        return audioEnabled;
    }
    std::shared_ptr<const talvo::Property<bool>> audioControlPseudoDisabled() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> videoControlPseudoDisabled() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> hasDisconnectedPairedAudio() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> hasNoAvailableAudioDevices() const override { return _off; }
    void audioControlClicked() override { ++audioClicks; }
    std::shared_ptr<const talvo::Property<bool>> cameraControlAlwaysShowsMuted() const override
    {
        return cameraAlwaysMuted;
    }
    std::shared_ptr<const talvo::Property<bool>> videoControlEnabled() const override { return videoEnabled; }
    std::shared_ptr<const talvo::Property<bool>> audioControlNotAuthorized() const override
    {
        return audioNotAuthorized;
    }
    std::shared_ptr<const talvo::Property<bool>> videoControlNotAuthorized() const override
    {
        return videoNotAuthorized;
    }
    void videoControlClicked() override { ++videoClicks; }

private:
    // One constant false serves four getters. It is private because a write would change all four
    // answers together.
    std::shared_ptr<talvo::StoredProperty<bool>> _off = stored(false);
};

using apptest::FakePasteboard;

// Gives a defaults store that no other caller in the process has: the first call uses a suite name
// ending in "rostertest1", the next "rostertest2". The atomic counter keeps the numbers distinct
// across threads.
inline std::shared_ptr<basecore::DefaultsStore> freshDefaults()
{
    static std::atomic<int> counter{0};
    auto store =
        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.rostertest" + std::to_string(++counter));
    // The numbering restarts with the process, so a suite of this name may hold values from an
    // earlier run. Clearing it makes the store start empty.
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

class RosterFixture : public ::testing::Test {
protected:
    // Members with initialisers exist before this body runs, so `session` can be used at once. The
    // rest is built in order of need: the roster takes `self`, and pinning and moderator actions
    // take the roster's participants.
    RosterFixture()
    {
        session->id = "320320320";
        session->title = "Roster";
        session->moderator->setValue(true);
        self = std::make_shared<Participant>("guid-self", "Ada", ParticipantEndpointType::currentApp, true);
        roster = std::make_shared<clientcore::RosterManager>(self);
        // Both callbacks are empty, so whatever the manager reports through them goes nowhere.
        mute = std::make_shared<clientcore::MuteManager>(
            false, false, [](bool) {}, [](bool) {});
        pinning = std::make_shared<clientcore::PinningManager>(roster->participants());
        clientcore::ModeratorActionsManager::Requests requests;
        // Removing someone just notes the name; the roster still lists the participant. The lambda
        // holds `this`, so it must not run after the fixture is gone, and it dereferences the
        // name, so the participant must have one.
        requests.drop = [this](const std::shared_ptr<Participant>& p) {
            dropped.push_back(*p->name()->value());
        };
        // Receives the moderator property itself and not its current value, as well as the live
        // participant list.
        actions = std::make_shared<clientcore::ModeratorActionsManager>(session->moderator,
                                                                        roster->participants(), requests);
        auto scheduled = std::make_shared<api::ScheduledMeeting>();
        scheduled->participantWebJoinURL = "https://corvana.example/j/320320320";
        session->scheduled = scheduled;
        session->meetingFeatures.contentSharing = true;
    }

    // The container as the people tab gets it; call after the test has set its fakes.
    std::shared_ptr<basecore::Container> container()
    {
        // Each call builds another container around the same services. The pointers are copied
        // here: changing a fake's values later still reaches the model, but putting a new object
        // into a member does not.
        auto c = basecore::Container::create();
        add<clientcore::RosterManagerProtocol>(*c, roster);
        add<clientcore::MeetingSessionProtocol>(*c, session);
        add<clientcore::MuteManagerProtocol>(*c, mute);
        add<clientcore::ModeratorActionsManagerProtocol>(*c, actions);
        add<basecore::UserSessionProtocol>(*c, userSession);
        add<basecore::UserDefaultsProtocol>(*c, defaults);
        add<clientcore::RDCBystanderManagerProtocol>(*c, bystander);
        add<clientcore::PinningManagerProtocol>(*c, pinning);
        add<app::JoinFlowUIManagerProtocol>(*c, joinFlow);
        add<app::MuteControlUIManagerProtocol>(*c, muteControl);
        add<app::PasteboardProtocol>(*c, pasteboard);
        add<app::RDCControllerUIManagerProtocol>(*c, rdc);
        add<app::FTUEManagerProtocol>(*c, hints);
        add<app::ApplicationStateProtocol>(*c, applicationState);
        return c;
    }

    // Keeps the model in `model` for the helpers below. Calling it again replaces that one, so the
    // helpers then read the newer model.
    std::shared_ptr<app::RosterPanelViewModel> makeModel()
    {
        model = app::RosterPanelViewModel::create(container(), 2000);
        return model;
    }

    // Adds a remote participant, before or after the model is made. GUIDs count up from "guid-1"
    // and can't collide with the local "guid-self", so two people may share a name and still be
    // distinct. Keep the returned pointer: entryFor() needs it.
    std::shared_ptr<Participant> join(const std::string& name,
                                      ParticipantEndpointType type = ParticipantEndpointType::currentApp)
    {
        auto guid = "guid-" + std::to_string(++_joined);
        auto participant = std::make_shared<Participant>(guid, name, type, false);
        roster->participantJoined(participant);
        return participant;
    }

    // Names in the order of the model's arranged entries, which makes this the helper for checking
    // sorting and filtering.
    std::vector<std::string> displayedNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : model->arrangedEntries()->value())
            names.push_back(entry->name()->value());
        return names;
    }

    // Searches the participant entries, not the arranged ones, and compares pointers, so a
    // different Participant object with the same name doesn't match. Returns null when there is no
    // entry; check that before using the result.
    std::shared_ptr<app::RosterPanelEntry> entryFor(const std::shared_ptr<Participant>& participant) const
    {
        for (const auto& entry : model->participantEntries()->value()) {
            if (entry->participant() == participant)
                return entry;
        }
        return nullptr;
    }

    // As the first member it is built before the others and destroyed after them.
    foundation::TestClock clock;
    std::shared_ptr<apptest::FakeMeetingSession> session = std::make_shared<apptest::FakeMeetingSession>();
    std::shared_ptr<Participant> self;
    std::shared_ptr<clientcore::RosterManager> roster;
    std::shared_ptr<clientcore::MuteManager> mute;
    std::shared_ptr<clientcore::PinningManager> pinning;
    std::shared_ptr<clientcore::ModeratorActionsManager> actions;
    std::shared_ptr<clientcore::RDCBystanderManager> bystander =
        std::make_shared<clientcore::RDCBystanderManager>();
    std::shared_ptr<apptest::FakeUserSession> userSession = std::make_shared<apptest::FakeUserSession>();
    // A different store from the one under `hints`, as each comes from its own freshDefaults()
    // call. Hint flags therefore never appear in these defaults.
    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
    std::shared_ptr<apptest::FakeJoinFlow> joinFlow = std::make_shared<apptest::FakeJoinFlow>();
    std::shared_ptr<FakeMuteControl> muteControl = std::make_shared<FakeMuteControl>();
    std::shared_ptr<FakePasteboard> pasteboard = std::make_shared<FakePasteboard>();
    // Controllable: everyone; a request becomes the requested controllee until the test grants it.
    std::shared_ptr<apptest::FakeRDCControllerUIManager> rdc =
        std::make_shared<apptest::FakeRDCControllerUIManager>();
    // The hint flags, none seen yet.
    std::shared_ptr<app::FTUEManager> hints = std::make_shared<app::FTUEManager>(freshDefaults());
    std::shared_ptr<apptest::FakeApplicationState> applicationState = apptest::activeApplicationState();
    std::shared_ptr<app::RosterPanelViewModel> model;
    // Names passed to the drop request, in order; the same person dropped twice is listed twice.
    std::vector<std::string> dropped;

private:
    // Service must be named by the caller, while Implementation is deduced. The lambda's declared
    // return type turns the concrete pointer into the interface pointer, and its copy keeps the
    // service alive as long as the registration.
    template <typename Service, typename Implementation>
    static void add(basecore::Container& c, const std::shared_ptr<Implementation>& service)
    {
        c.registerService<Service>(
            [service](basecore::Resolver&) -> std::shared_ptr<Service> { return service; });
    }

    int _joined = 0;
};

} // namespace rostertest
