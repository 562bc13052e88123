// How each way of taking the meeting's audio by phone or room system ends: the join flow, the call-me
// state and the in-meeting root's dialog choice over the core's simulated calls and pairings, with the
// confirmation built the moment the root shows it.

#include "tests/app/phoneaudio/PhoneAudioFakes.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/RecordingAnalytics.h"

#include "app/inmeeting/InMeeting_Root/InMeetingDialog.h"
#include "app/join/JoinFlowUIManager.h"
#include "app/phoneaudio/PSTNDialOutUIManager.h"
#include "app/phoneaudio/PhoneAudioViewModels.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/clientcore/ResiliencyManager.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::InMeetingDialog;
using app::JoinFlowUIState;
using Mode = clientcore::JoinMode::Case;

// Wraps a starting value in a settable property and deduces its type from the argument.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// Keeps degraded mode off throughout, so that the full run of call dialogs appears.
class Steady final : public clientcore::ResiliencyManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> degradedMode() const override { return _off; }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _off = stored(false);
};

// One meeting's phone path: the core, the join flow and the call-me state as the app wires them, and
// what the in-meeting root shows as they change.
class PhonePath {
public:
    // Order matters here. The join flow and the call-me state are created first because the dialog
    // is derived from both, and the starting dialog is recorded before listening begins.
    PhonePath(Mode initial, std::shared_ptr<clientcore::PairedConnectionManagerProtocol> core)
        : core(std::move(core))
        , joinMode(std::make_shared<clientcore::JoinModeManager>(initial))
    {
        app::JoinFlowUIManager::Services services;
        services.joinDelayManager = std::make_shared<apptest::FakeJoinDelay>(true);
        services.joinModeManager = joinMode;
        // The parameter core has been moved into the member of the same name and is empty by now,
        // so the body has to say this->core.
        services.pairedConnectionManager = this->core;
        services.analytics = std::make_shared<apptest::RecordingAnalytics>();
        services.muteManager = std::make_shared<clientcore::MuteManager>(
            false, false, [](bool) {}, [](bool) {});
        services.avDeviceManager =
            clientcore::AVDeviceManager::create(nullptr, clientcore::AVDeviceManager::simulatedDevices());
        auto defaults = basecore::DefaultsStore::forSuite("com.corvananet.Zelk.phonejoinmodetest");
        // The suite has a fixed name and is shared by all cases, so it is emptied first. Otherwise
        // choices stored by an earlier case or run could steer this join flow.
        defaults->removePersistentDomain(defaults->userDefaults()->suiteName());
        services.defaults = defaults;
        services.loadingSpinnerUIManager = std::make_shared<apptest::FakeSpinner>();
        // One recording object stands in for both the devices dialog and the permission dialog.
        services.noAvailableDevicesUIManager = dialogManagers;
        services.inMeetingMediaPermissionDialogUIManager = dialogManagers;
        services.permissionManager =
            clientcore::PermissionManager::create(std::make_shared<apptest::FakePermissionAuthority>());
        joinFlow = app::JoinFlowUIManager::create(std::move(services));
        dialOut = app::PSTNDialOutUIManager::create(this->core, std::make_shared<Steady>());

        // The confirmation is created from this container, so the join-mode service has to be
        // registered before the dialog can reach connected.
        container = basecore::Container::create();
        // Registration goes by interface, so the pointer is cast to it first. The lambda captures
        // it by value and keeps the manager alive with the container.
        auto modes = std::static_pointer_cast<clientcore::JoinModeManagerProtocol>(joinMode);
        container->registerService<clientcore::JoinModeManagerProtocol>(
            [modes](basecore::Resolver&) { return modes; });
        // Recomputed whenever the join flow or the call-me state changes. The other dialog inputs
        // keep their defaults, so these two alone decide the dialog.
        dialog = talvo::DerivedProperty<std::optional<InMeetingDialog>>::create(
            joinFlow->state(), dialOut->dialOutState(),
            [](JoinFlowUIState state, const std::optional<app::ZelkDialOutStatus>& call) {
                app::InMeetingDialogInputs inputs;
                inputs.joinFlowState = state;
                inputs.dialOutState = call;
                return app::chooseInMeetingDialog(inputs);
            });
        // onChange reports only later changes, so the starting dialog is added by hand. Without
        // this line each expected list would lack its first entry.
        dialogs.push_back(dialog->value());
        dialog->onChange(_lifetime, [this] {
            dialogs.push_back(dialog->value());
            // The confirmation is built inside the change itself and its text is read at once. The
            // join mode must therefore already be phone when connected appears; a mode set a
            // moment later would leave the wrong text here.
            if (dialog->value() == InMeetingDialog::connected) {
                confirmation = app::AudioSelectionSuccessDialogViewModel::create(*container);
                confirmationOpenedWith = confirmation->message()->value();
            }
        });
    }

    std::shared_ptr<clientcore::PairedConnectionManagerProtocol> core;
    std::shared_ptr<clientcore::JoinModeManager> joinMode;
    // The devices and permission dialogs the join flow asks for.
    std::shared_ptr<apptest::RecordingJoinFlowDialogs> dialogManagers =
        std::make_shared<apptest::RecordingJoinFlowDialogs>();
    std::shared_ptr<app::JoinFlowUIManager> joinFlow;
    std::shared_ptr<app::PSTNDialOutUIManager> dialOut;
    std::shared_ptr<basecore::Container> container;
    std::shared_ptr<const talvo::Property<std::optional<InMeetingDialog>>> dialog;
    std::vector<std::optional<InMeetingDialog>> dialogs;
    std::shared_ptr<app::AudioSelectionSuccessDialogViewModel> confirmation;
    // A copy of the text at opening, empty if the confirmation never opened. Reading the model at
    // the end would hide a text that was wrong at first and corrected later.
    std::optional<std::string> confirmationOpenedWith;

private:
    // Declared last and so destroyed first, which ends the subscription before the members its
    // callback uses are gone.
    talvo::Lifetime _lifetime;
};

std::shared_ptr<clientcore::PairedConnectionManager> simulatedCore()
{
    clientcore::SimulatedPhoneNetwork network;
    // The network knows the number with its calling code in front: dialling "1" and "4085550100"
    // reaches "14085550100", which answers.
    network.calls.push_back({"14085550100", simservice::PhoneCallOutcome::answer, std::nullopt, 10.0});
    network.roomSystems.push_back({"QX7K2", "Board room"});
    return std::make_shared<clientcore::PairedConnectionManager>("100200300", network);
}

constexpr auto phoneText = "You are now using your phone for audio in this meeting";

TEST(PhoneJoinModeTest, EachPathEndsInItsJoinModeAndConfirmsWithItsText)
{
    using D = InMeetingDialog;
    struct Case {
        const char* name;
        Mode initial;
        // Where this is false, act may cast the core to the fake; where it is true, that cast
        // would be wrong.
        bool simulated; // the core's own simulation, else a phone that dials in through the fake
        std::function<void(PhonePath&)> act;
        Mode mode;
        // Every dialog in order, starting with the one shown before act runs. An empty entry means
        // that no dialog is shown.
        std::vector<std::optional<D>> dialogs;
        std::optional<std::string> confirmation;
    };
    // The completion ignores a refusal, but a refused call would still fail the test, because the
    // calling and connected dialogs would be missing from the list.
    auto callMe = [](PhonePath& path) { path.core->dialOut("1", "4085550100", [](api::QACError) {}); };
    const std::vector<Case> cases = {
        {"dial-in with the pairing code",
         Mode::connectingPhone,
         false,
         [](PhonePath& path) {
             // Pairing is set directly, as if the caller had typed the code on the phone. No
             // call-me state is involved, so the calling and connecting dialogs are skipped.
             std::static_pointer_cast<phonetest::FakePairedConnection>(path.core)->paired->setValue(true);
         },
         Mode::phone,
         {D::phoneSelection, D::connected, std::nullopt},
         phoneText},
        {"call-me from the join",
         Mode::connectingPhone,
         true,
         callMe,
         Mode::phone,
         {D::phoneSelection, D::calling, D::connecting, D::connected, std::nullopt},
         phoneText},
        {"call-me from the meeting's phone dialog, switching from the computer",
         Mode::allCapabilities,
         true,
         [callMe](PhonePath& path) {
             // Opens the phone selection before the call starts, which gives the list its
             // phoneSelection entry between the empty start and calling.
             path.joinFlow->switchToPhoneAudio();
             callMe(path);
         },
         Mode::phone,
         {std::nullopt, D::phoneSelection, D::calling, D::connecting, D::connected, std::nullopt},
         phoneText},
        {"room system by its code",
         Mode::connectingRoomSystem,
         true,
         [](PhonePath& path) { path.core->pair("QX7K2", [](std::optional<api::QACError>) {}); },
         Mode::roomSystem,
         {D::joinWithRoomSystem, std::nullopt},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own clock, declared before the path so that it outlives everything
        // that may wait on it.
        foundation::TestClock clock;
        std::shared_ptr<clientcore::PairedConnectionManagerProtocol> core;
        if (c.simulated)
            core = simulatedCore();
        else
            core = std::make_shared<phonetest::FakePairedConnection>();
        PhonePath path(c.initial, core);
        c.act(path);
        // Long enough for the simulated answer and the confirmation to finish, so the checks below
        // see the final state.
        clock.advance(30'000);
        EXPECT_EQ(path.joinMode->joinMode()->value().value(), c.mode);
        EXPECT_EQ(path.joinFlow->state()->value(), JoinFlowUIState::done);
        // The whole list is compared, so an extra, missing or repeated dialog fails the case. The
        // room system goes straight from its own dialog to none, without a confirmation.
        EXPECT_EQ(path.dialogs, c.dialogs);
        EXPECT_EQ(path.confirmationOpenedWith, c.confirmation) << "the text the confirmation opens with";
    }
}

} // namespace
