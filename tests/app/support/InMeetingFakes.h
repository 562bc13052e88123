/*
 * Supplies the in-meeting screens with managers whose state a test sets directly.
 * `FakeDialogManagers` keeps the dialog flags and lends some of them to separate share and
 * remote-control fakes, so one flag drives both the test's view and the screen's. Its `registerIn`
 * puts that object and the three helpers into a container, and has to run before a screen resolves
 * them. The other classes cover the live stream, the call controls and the moderator prompt; they
 * count or store requests, and mostly leave the visible state for the test to change.
 */
#pragma once

#include "app/escalation/ModEscalationUIManagerProtocol.h"
#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/services/StreamBroadcastingManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/StoredProperty.h"
#include "tests/app/support/ContentShareFakes.h"
#include "tests/app/support/RDCFakes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace inmeetingtest {

// `T` is deduced from the argument, so the argument must already have the property's exact type.
// That is why callers pass `std::optional<X>()` and not `std::nullopt`, which would make a
// property of `std::nullopt_t`, and `0.0` and not `0`, which would make a property of int.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

using Flag = std::shared_ptr<talvo::StoredProperty<bool>>;
using ReadFlag = std::shared_ptr<const talvo::Property<bool>>;

// Every manager that asks the in-meeting root for a dialog, as one object whose flags the test sets.
class FakeDialogManagers final : public app::JoinFlowUIManagerProtocol,
                                 public app::PSTNDialOutUIManagerProtocol,
                                 public app::StreamBroadcastingUIManagerProtocol,
                                 public app::NoAvailableDevicesDialogFlagProtocol,
                                 public app::AudioThreadDeadlockDialogUIManagerProtocol,
                                 public app::InMeetingMediaPermissionDialogUIManagerProtocol,
                                 public app::SmartMeetingUIManagerProtocol,
                                 public app::HighlightUIManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<app::JoinFlowUIState>> joinFlowState =
        stored(app::JoinFlowUIState::done);
    std::shared_ptr<talvo::StoredProperty<std::optional<app::ZelkDialOutStatus>>> dialOut =
        stored(std::optional<app::ZelkDialOutStatus>());
    // Set these through `setValue` and leave the pointers as they are. The share and
    // remote-control fakes below copy some of the pointers while this object is built, so a flag
    // replaced later, say `controlDenied = stored(true)`, would leave `rdcController` reading the
    // old property, still false.
    Flag stopBroadcasting = stored(false), selectingFlag = stored(false), contentHijack = stored(false),
         controlling_ = stored(false), controlDenied = stored(false), controlRevoked = stored(false),
         controlInProgress = stored(false), controllerHijack = stored(false),
         controlRequested = stored(false), requestCancelled = stored(false), controlEnded = stored(false),
         rdcPermission = stored(false), noDevices = stored(false), deadlock = stored(false),
         audioCoaching = stored(false), videoCoaching = stored(false), audioAndVideo = stored(false),
         stopSmartMeeting = stored(false), deleteHighlight = stored(false),
         controlsWhileControlling = stored(false);
    std::shared_ptr<talvo::StoredProperty<double>> liveStreamButtonWidth = stored(0.0);
    // The share flow, over the two flags above.
    std::shared_ptr<apptest::FakeContentShareUIManager> contentShare = [this] {
        // Runs as a member initializer, and members are initialized in the order of their
        // declaration. `selectingFlag` and `contentHijack` must therefore stay declared above
        // `contentShare`; moved below it, they would be read here before they exist.
        auto share = std::make_shared<apptest::FakeContentShareUIManager>();
        share->selectingFlag = selectingFlag;
        share->hijack = contentHijack;
        return share;
    }();
    // The join-flow answers received, by name, in order.
    std::vector<std::string> joinFlowCalls;
    // Lent to `rdcControllee`, so it has to stay declared above it. An empty optional is the
    // starting value: nobody is controlling.
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> controller =
        stored(std::optional<std::string>());
    // Both sides of remote control, over the flags above.
    std::shared_ptr<apptest::FakeRDCControllerUIManager> rdcController = [this] {
        // The same order rule holds here: each flag copied into this fake is declared earlier.
        // Both sides share no flag with each other, so a test can raise a controller dialog
        // without touching the controllee's.
        auto rdc = std::make_shared<apptest::FakeRDCControllerUIManager>();
        rdc->isControlling = controlling_;
        rdc->controlsWhileControlling = controlsWhileControlling;
        rdc->deniedDialog = controlDenied;
        rdc->revokedDialog = controlRevoked;
        rdc->inProgressDialog = controlInProgress;
        rdc->hijackDialog = controllerHijack;
        return rdc;
    }();
    std::shared_ptr<apptest::FakeRDCControlleeUIManager> rdcControllee = [this] {
        auto rdc = std::make_shared<apptest::FakeRDCControlleeUIManager>();
        rdc->controller = controller;
        rdc->requestedDialog = controlRequested;
        rdc->cancelledDialog = requestCancelled;
        rdc->endedDialog = controlEnded;
        rdc->permissionDialog = rdcPermission;
        return rdc;
    }();

    // Registers this object under every interface it implements.
    static void registerIn(basecore::Container& container, const std::shared_ptr<FakeDialogManagers>& fake)
    {
        // The null pointer passed to `add` carries only a type, from which `Interface` is deduced;
        // it is never dereferenced. The factory captures `fake` by value, so the container keeps
        // the object alive and gives out that same object under each interface, and a flag set by
        // the test is seen whichever interface a screen resolved.
        auto add = [&]<typename Interface>(Interface*) {
            container.registerService<Interface>(
                [fake](basecore::Resolver&) { return std::static_pointer_cast<Interface>(fake); });
        };
        add(static_cast<app::JoinFlowUIManagerProtocol*>(nullptr));
        add(static_cast<app::PSTNDialOutUIManagerProtocol*>(nullptr));
        add(static_cast<app::StreamBroadcastingUIManagerProtocol*>(nullptr));
        // Share and remote control are objects of their own, not bases of this class, so `add`
        // cannot register them. The pointer is copied at registration: a helper assigned to
        // `fake->contentShare` afterwards would not reach the container.
        container.registerService<app::ContentShareUIManagerProtocol>(
            [share = fake->contentShare](basecore::Resolver&) { return share; });
        container.registerService<app::RDCControllerUIManagerProtocol>(
            [rdc = fake->rdcController](basecore::Resolver&) { return rdc; });
        container.registerService<app::RDCControlleeUIManagerProtocol>(
            [rdc = fake->rdcControllee](basecore::Resolver&) { return rdc; });
        add(static_cast<app::NoAvailableDevicesDialogFlagProtocol*>(nullptr));
        add(static_cast<app::AudioThreadDeadlockDialogUIManagerProtocol*>(nullptr));
        // This interface is not named in the class's base list but is inherited through one of the
        // bases there, or the cast in `add` would not compile. It needs its own registration
        // because a screen may ask for the flags alone.
        add(static_cast<app::MediaPermissionDialogFlagsProtocol*>(nullptr));
        add(static_cast<app::InMeetingMediaPermissionDialogUIManagerProtocol*>(nullptr));
        add(static_cast<app::SmartMeetingUIManagerProtocol*>(nullptr));
        add(static_cast<app::HighlightUIManagerProtocol*>(nullptr));
    }

    // Join flow.
    std::shared_ptr<const talvo::Property<app::JoinFlowUIState>> state() const override
    {
        return joinFlowState;
    }
    std::shared_ptr<const talvo::Property<app::JoinFlowUIState>> previousState() const override
    {
        // The same property as `state()`, so the previous state always equals the current one.
        // With `joinFlowState` at `done`, both read `done`; a transition between two states can't
        // be staged with this fake.
        return joinFlowState;
    }
    ReadFlag audioMuteAllowedDuringJoinFlow() const override { return _no; }
    ReadFlag showRoomSystemDisconnectedNotification() const override { return _no; }
    const app::JoinFlowUIManagerEvents& events() const override { return _joinFlowEvents; }
    void phoneAudioSelected() override { joinFlowCalls.push_back("phoneAudioSelected"); }
    void computerAudioSelected() override { joinFlowCalls.push_back("computerAudioSelected"); }
    void alreadyOnThePhoneSelected() override { joinFlowCalls.push_back("alreadyOnThePhoneSelected"); }
    void goBackFromPhoneSelection() override { joinFlowCalls.push_back("goBackFromPhoneSelection"); }
    // Requests with an empty body, such as this one, leave no entry in `joinFlowCalls`, so a test
    // can't tell from that list whether they were made.
    void reconnectAudio() override {}
    void switchToPhoneAudio() override {}
    void switchToComputerAudio() override {}
    void showScreenShareOnlyJoinAudioDialog() override
    {
        joinFlowCalls.push_back("showScreenShareOnlyJoinAudioDialog");
    }
    void closeAudioSelectionDialog() override { joinFlowCalls.push_back("closeAudioSelectionDialog"); }
    void closePhoneSelectionDialog() override { joinFlowCalls.push_back("closePhoneSelectionDialog"); }
    void closeJoinRoomSystemDialog() override { joinFlowCalls.push_back("closeJoinRoomSystemDialog"); }
    void goBackFromContinueWithNoAudio() override
    {
        joinFlowCalls.push_back("goBackFromContinueWithNoAudio");
    }
    void confirmWithNoAudioClicked() override { joinFlowCalls.push_back("confirmWithNoAudioClicked"); }
    void reselectAudioFromCoachingDialog() override {}
    void reconnectToRoomSystem() override {}
    void silenceHowling() override {}

    std::shared_ptr<const talvo::Property<std::optional<app::ZelkDialOutStatus>>>
    dialOutState() const override
    {
        return dialOut;
    }
    // Counts the calls and leaves `dialOut` as it was; a test that wants the status to change sets
    // it.
    void cancelDisconnectedTimeoutTimer() override { ++cancelledDisconnectedTimeouts; }
    int cancelledDisconnectedTimeouts = 0;
    ReadFlag isStopBroadcastingStreamDialogVisible() const override { return stopBroadcasting; }
    std::shared_ptr<const talvo::Property<double>> liveStreamButtonWidthAndRightMargin() const override
    {
        return liveStreamButtonWidth;
    }
    void setStopBroadcastingStreamDialogVisibility(bool isVisible) override
    {
        // Writes the flag that `isStopBroadcastingStreamDialogVisible` returns, so a screen that
        // asks for the dialog sees it appear without the test stepping in.
        stopBroadcasting->setValue(isVisible);
    }
    void setLiveStreamButtonWidthAndRightMargin(double value) override
    {
        liveStreamButtonWidth->setValue(value);
    }
    ReadFlag showNoAvailableDevicesDialog() const override { return noDevices; }
    ReadFlag showAudioThreadDeadlockDialog() const override { return deadlock; }
    // Closes the audio deadlock dialog alone; the other dialog flags keep their values.
    void dismissDialog() override { deadlock->setValue(false); }
    ReadFlag showAudioCoachingDialog() const override { return audioCoaching; }
    ReadFlag showVideoCoachingDialog() const override { return videoCoaching; }
    // The coaching dialogs' own side, quiet: no restart text, no close button, the audio type.
    std::shared_ptr<const talvo::Property<app::PermissionCoachingType>> permissionDialogType() const override
    {
        return _coachingType;
    }
    ReadFlag showRestartTextView() const override { return _never; }
    ReadFlag showsCloseButton() const override { return _never; }
    void openSystemPreference(clientcore::PermissionsDevice) override {}
    void crossButtonClicked() override {}
    void restartAppAfterPermissions() override {}
    ReadFlag showDialogWithCloseButton() const override { return _never; }
    void continueWithNoVideo() override {}
    void changeAudioPreference() override {}
    void showInMeetingPermissionDialogs(app::PermissionCoachingType) override {}
    ReadFlag showAudioAndVideoDialog() const override { return audioAndVideo; }
    ReadFlag showStopSmartMeetingDialog() const override { return stopSmartMeeting; }
    ReadFlag showDeleteHighlightDialog() const override { return deleteHighlight; }
    const app::HighlightUIManagerEvents& highlightEvents() const override { return highlights; }
    app::HighlightUIManagerEvents highlights;
    // Smart meetings and highlights: the root only reads their flags.
    void startOrStopSmartMeeting() override {}
    void confirmStopSmartMeeting() override {}
    void cancelStopSmartMeeting() override {}
    void requestDeletion(const std::string&) override {}
    void confirmDeletion() override {}
    void cancelDeletion() override {}

private:
    // Backs the join-flow getters that no test sets. `_never` does the same for the coaching
    // dialogs, as a separate property, so a change to one group would not leak into the other.
    Flag _no = stored(false);
    Flag _never = stored(false);
    std::shared_ptr<talvo::StoredProperty<app::PermissionCoachingType>> _coachingType =
        stored(app::PermissionCoachingType::audio);
    app::JoinFlowUIManagerEvents _joinFlowEvents;
};

// The meeting's live stream as the test sets it (none at first); counts the stops it is asked for.
class FakeBroadcasting final : public app::StreamBroadcastingManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<std::optional<app::BroadcastDestination>>> destination =
        stored(std::optional<app::BroadcastDestination>());
    // Answers both permission questions, for starting as well as stopping. With `mayStop` false,
    // `isAllowedToBroadcast` is false for any destination too.
    bool mayStop = true;
    int stops = 0;

    std::shared_ptr<const talvo::Property<std::optional<app::BroadcastDestination>>>
    broadcastDestination() const override
    {
        return destination;
    }
    app::StreamBroadcastingManagerEvents& events() override { return _events; }
    bool isAllowedToBroadcast(app::BroadcastDestination) const override { return mayStop; }
    bool isAllowedToStopBroadcast() const override { return mayStop; }
    void startBroadcasting(app::BroadcastDestination) override {}
    // Counts the request even when `mayStop` is false, and leaves `destination` set. After one
    // stop of a running stream, `stops` is 1 and the stream still reads as live until the test
    // clears it.
    void stopBroadcasting() override { ++stops; }

private:
    app::StreamBroadcastingManagerEvents _events;
};

// The call controls' visibility manager: records contributors and pointer activity.
class FakePrimaryControls final : public app::PrimaryControlUIManagerProtocol {
public:
    std::vector<ReadFlag> contributors;
    int shows = 0;
    int exits = 0;
    ReadFlag controlsShown() const override { return _shown; }
    // For the test alone, not part of the interface. `showControls` just counts, so the visibility
    // changes through this setter and nowhere else; it starts as shown.
    void setControlsShown(bool shown) { _shown->setValue(shown); }
    void showControls() override { ++shows; }
    void resetIdleTimerAfterMouseExit() override { ++exits; }
    void addForceControlsShownContributor(ReadFlag contributor) override
    {
        contributors.push_back(contributor);
    }
    void removeForceControlsShownContributor(const ReadFlag& contributor) override
    {
        // Compares pointers, not the flags' values, so the caller must pass the same property it
        // added. It removes all matches: with contributors a, b, a, removing a once leaves b.
        std::erase(contributors, contributor);
    }
    ReadFlag alwaysShowVideoAndLayoutControls() const override { return _alwaysShow; }
    void addForceControlsHiddenContributor(ReadFlag) override {}
    void removeForceControlsHiddenContributor(const ReadFlag&) override {}
    void setAlwaysShowVideoAndLayoutControls(bool) override {}
    // True while any contributor is.
    bool forcedShown() const
    {
        // Reads the flags afresh on each call, so a contributor that turns true later counts
        // without being added again. With no contributors the answer is false. The result is not
        // fed into `_shown`: `controlsShown` can read false while this returns true.
        for (const auto& contributor : contributors)
            if (contributor->value())
                return true;
        return false;
    }

private:
    Flag _shown = stored(true);
    Flag _alwaysShow = stored(false);
};

// The moderator escalation: its prompt as the test sets it; a cancel closes it.
class FakeModEscalation final : public app::ModEscalationUIManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<app::ModEscalationUIState>> prompt =
        stored(app::ModEscalationUIState::notStarted);
    std::shared_ptr<const talvo::Property<app::ModEscalationUIState>> state() const override
    {
        return prompt;
    }
    std::shared_ptr<const talvo::Property<app::ModEscalationTab>> currentTab() const override { return _tab; }
    std::shared_ptr<const talvo::Property<std::optional<clientcore::MeetingJoinFailureReason>>>
    joinFailureReason() const override
    {
        return _reason;
    }
    void startModeratorEscalationFlow() override {}
    void escalate(const std::string&, std::function<void()>) override {}
    // Sets the prompt back to its starting value at once, so whoever holds `state()` sees the
    // close. `escalate` drops its callback and leaves the prompt as it is.
    void cancel() override { prompt->setValue(app::ModEscalationUIState::notStarted); }
    void selectTab(app::ModEscalationTab) override {}

private:
    std::shared_ptr<talvo::StoredProperty<app::ModEscalationTab>> _tab =
        stored(app::ModEscalationTab::passcode);
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::MeetingJoinFailureReason>>> _reason =
        stored(std::optional<clientcore::MeetingJoinFailureReason>());
};

} // namespace inmeetingtest
