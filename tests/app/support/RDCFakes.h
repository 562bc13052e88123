/*
 * Plays both ends of a remote-control session with no remote peer. A screen reads properties and
 * calls operations; an operation first notes itself in `calls` and then, in some cases, writes the
 * property that the screen is watching. Steps that depend on the other side, such as a grant, a
 * denial or the arrival of a request, are left to the test, which sets the properties directly.
 * The two managers share no state, so acting on the controller fake changes nothing in the
 * controllee one.
 */
#pragma once

#include "app/services/RDCControlleeUIManagerProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RDCControllerManager.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// The two sides of remote desktop control as screens see them: every value is a settable property
// and every operation is recorded by name in `calls` (with the participant's name where it takes
// one). The operations change the values the way the meeting's managers do where a screen follows
// that change: a request becomes the requested controllee, a withdrawal clears it, giving control
// back clears the controllee, each dismissal drops its flag.
class FakeRDCControllerUIManager final : public app::RDCControllerUIManagerProtocol {
public:
    using ParticipantPtr = std::shared_ptr<clientcore::Participant>;
    using Flag = std::shared_ptr<talvo::StoredProperty<bool>>;
    using Someone = std::shared_ptr<talvo::StoredProperty<ParticipantPtr>>;
    // A new property per call, so flags made side by side never share a value.
    static Flag flag(bool value = false) { return std::make_shared<talvo::StoredProperty<bool>>(value); }
    // A null participant stands for nobody; screens must check the pointer before using it.
    static Someone nobody() { return std::make_shared<talvo::StoredProperty<ParticipantPtr>>(nullptr); }

    // `isControlling` and `controllee` are separate: no operation here writes the first, so a test
    // that stages a running session sets both.
    Flag isControlling = flag(), controlsWhileControlling = flag(), deniedDialog = flag(),
         revokedDialog = flag(), inProgressDialog = flag(), hijackDialog = flag(), controllable = flag(true);
    Someone controllee = nobody(), requested = nobody(), denied = nobody();
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> cursorName =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    std::vector<std::string> calls;
    // Control events go here and not into `calls`, so mouse or key traffic doesn't disturb a
    // comparison of the operations' order.
    std::vector<clientcore::RDCControlEvent> sent;

    std::shared_ptr<const talvo::Property<bool>> controlling() const override { return isControlling; }
    std::shared_ptr<const talvo::Property<bool>> showControlsWhileControlling() const override
    {
        return controlsWhileControlling;
    }
    std::shared_ptr<const talvo::Property<bool>> showControlDeniedDialog() const override
    {
        return deniedDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showControlRevokedDialog() const override
    {
        return revokedDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showControlInProgressDialog() const override
    {
        return inProgressDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showRDCControllerHijackDialog() const override
    {
        return hijackDialog;
    }
    std::shared_ptr<const talvo::Property<ParticipantPtr>> currentControllee() const override
    {
        return controllee;
    }
    std::shared_ptr<const talvo::Property<ParticipantPtr>> currentRequestedControllee() const override
    {
        return requested;
    }
    std::shared_ptr<const talvo::Property<ParticipantPtr>> currentDeniedControllee() const override
    {
        return denied;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> cursor() const override
    {
        return cursorName;
    }
    // The participant is ignored and one flag answers for all of them. Setting `controllable` to
    // false therefore makes everyone uncontrollable at once.
    std::shared_ptr<const talvo::Property<bool>> isControllableProperty(const ParticipantPtr&) const override
    {
        return controllable;
    }
    void requestControl(const ParticipantPtr& participant) override
    {
        // For a participant named "Bea" the entry is "request Bea". A null participant, or one
        // without a name, gives "request " with the trailing space. The entry is added before the
        // property changes, so a listener that runs during setValue() already finds it.
        calls.push_back("request " + (participant ? participant->name()->value().value_or("") : ""));
        requested->setValue(participant);
    }
    void continueRequestControl() override
    {
        calls.push_back("continueRequestControl");
        // Only the hijack question goes away; `requested` keeps its value, and no new request is
        // entered.
        hijackDialog->setValue(false);
    }
    void cancelRequest() override
    {
        calls.push_back("cancel");
        // Withdrawing also closes the hijack question, since the request may be dropped while that
        // dialog is still up.
        hijackDialog->setValue(false);
        requested->setValue(nullptr);
    }
    void relinquishControl() override
    {
        calls.push_back("relinquish");
        // `isControlling` stays as it was. A test that expects the session to look finished has to
        // lower that flag too.
        controllee->setValue(nullptr);
    }
    void dismissControlDeniedDialog() override
    {
        calls.push_back("dismissControlDeniedDialog");
        // `denied` keeps the participant, so the name is still available after the dialog has
        // closed.
        deniedDialog->setValue(false);
    }
    // Recorded only: the denied dialog stays up and `requested` is not filled, unlike with
    // requestControl().
    void rerequestDeniedControl() override { calls.push_back("rerequestDeniedControl"); }
    void dismissControlRevokedDialog() override
    {
        calls.push_back("dismissControlRevokedDialog");
        revokedDialog->setValue(false);
    }
    void dismissControlInProgressDialog() override
    {
        calls.push_back("dismissControlInProgressDialog");
        inProgressDialog->setValue(false);
    }
    void send(const clientcore::RDCControlEvent& event) override { sent.push_back(event); }
    void setShowControlsWhileControlling(bool show) override
    {
        // Entries read "setShowControlsWhileControlling true" or the same with "false". The
        // explicit std::string is needed because two character pointers can't be added.
        calls.push_back(std::string("setShowControlsWhileControlling ") + (show ? "true" : "false"));
        controlsWhileControlling->setValue(show);
    }
};

// The side whose screen is being controlled. Answers to a request are mostly just noted: granting
// or revoking changes no property, so the test moves `requester`, `controller` and the dialogs on
// to the next state.
class FakeRDCControlleeUIManager final : public app::RDCControlleeUIManagerProtocol {
public:
    using ParticipantPtr = std::shared_ptr<clientcore::Participant>;
    using Flag = std::shared_ptr<talvo::StoredProperty<bool>>;
    using Someone = std::shared_ptr<talvo::StoredProperty<ParticipantPtr>>;
    static Flag flag(bool value = false) { return std::make_shared<talvo::StoredProperty<bool>>(value); }
    static Someone nobody() { return std::make_shared<talvo::StoredProperty<ParticipantPtr>>(nullptr); }

    // The controller's GUID, as the toast and the share picker read it.
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> controller =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    Flag requestedDialog = flag(), cancelledDialog = flag(), endedDialog = flag(), permissionDialog = flag();
    // `controllerParticipant` is not derived from the GUID in `controller`. Setting one leaves the
    // other null or empty, so set both when the code under test reads both.
    Someone requester = nobody(), controllerParticipant = nobody(), cancelledBy = nobody();
    std::vector<std::string> calls;

    std::shared_ptr<const talvo::Property<std::optional<std::string>>> currentController() const override
    {
        return controller;
    }
    std::shared_ptr<const talvo::Property<bool>> showControlRequestedDialog() const override
    {
        return requestedDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showRequestCancelledDialog() const override
    {
        return cancelledDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showControlEndedDialog() const override
    {
        return endedDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> showPermissionDialog() const override
    {
        return permissionDialog;
    }
    std::shared_ptr<const talvo::Property<ParticipantPtr>> currentControlRequester() const override
    {
        return requester;
    }
    std::shared_ptr<const talvo::Property<ParticipantPtr>> currentControllerParticipant() const override
    {
        return controllerParticipant;
    }
    std::shared_ptr<const talvo::Property<ParticipantPtr>> requestCancelledParticipant() const override
    {
        return cancelledBy;
    }
    // Leaves the requested dialog and the requester in place and names no controller.
    void grantControl() override { calls.push_back("grantControl"); }
    void denyControl() override
    {
        calls.push_back("denyControl");
        // Denying closes the permission dialog only; `requestedDialog` and `requester` remain.
        permissionDialog->setValue(false);
    }
    void revokeControl() override { calls.push_back("revokeControl"); }
    void dismissRequestCancelledDialog() override
    {
        calls.push_back("dismissRequestCancelledDialog");
        cancelledDialog->setValue(false);
        // This dismissal also forgets who cancelled, so a later cancellation can't show the
        // earlier name. The flag falls first: a listener on it may still read the participant.
        cancelledBy->setValue(nullptr);
    }
    void dismissControlEndedDialog() override
    {
        calls.push_back("dismissControlEndedDialog");
        endedDialog->setValue(false);
    }
    void openSystemPreferenceForRDC() override { calls.push_back("openSystemPreferenceForRDC"); }
};

} // namespace apptest
