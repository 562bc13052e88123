/*
 * Lets tests drive screens that depend on content sharing without any capture taking place. Each
 * operation of the share flow goes through one private recorder, which stores its text and then
 * runs an optional hook, where a test can make the flow respond. The flags and the selection state
 * are separate properties, so nothing follows from an operation unless the test sets it, apart
 * from the cancel event. The receiving side is a second, independent fake that holds one settable
 * value.
 */
#pragma once

#include "app/services/ContentShareUIManagerProtocol.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// The share flow as screens that only start it or read its flags see it: its flags are settable and
// every call is recorded by name in `calls`. `cancelSelection` fires `cancelEvents`, as the flow does.
class FakeContentShareUIManager final : public app::ContentShareUIManagerProtocol {
public:
    using Flag = std::shared_ptr<talvo::StoredProperty<bool>>;
    // Makes a new property at each call, so the flags initialised with it below never share a
    // value.
    static Flag flag(bool value = false) { return std::make_shared<talvo::StoredProperty<bool>>(value); }

    std::vector<std::string> calls;
    // Runs after a call was recorded, with its name.
    std::function<void(const std::string&)> onCall;
    // Not linked to `selectingFlag`: a test that needs both to show a selection in progress sets
    // both.
    std::shared_ptr<talvo::StoredProperty<app::ContentSelectionState>> state =
        std::make_shared<talvo::StoredProperty<app::ContentSelectionState>>(
            app::ContentSelectionState::notSelecting);
    // The audio checkbox is visible from the start, while the other flags begin as false.
    Flag selectingFlag = flag(), hijack = flag(), audioChecked = flag(), audioVisible = flag(true),
         canceledDialog = flag(), errorDialog = flag(), successDialog = flag(), updateWording = flag();

    const app::ContentShareUIManagerEvents& events() const override { return _events; }
    // Returned as writable, so the code under test can change the state directly, and such a
    // change leaves no entry in `calls`.
    std::shared_ptr<talvo::StoredProperty<app::ContentSelectionState>> selectingState() const override
    {
        return state;
    }
    std::shared_ptr<const talvo::Property<bool>> selecting() const override { return selectingFlag; }
    std::shared_ptr<const talvo::Property<bool>> showContentShareHijackDialog() const override
    {
        return hijack;
    }
    std::shared_ptr<const talvo::Property<bool>> shareComputerAudioChecked() const override
    {
        return audioChecked;
    }
    std::shared_ptr<const talvo::Property<bool>> shareComputerAudioVisible() const override
    {
        return audioVisible;
    }
    std::shared_ptr<const talvo::Property<bool>>
    audioCapturerInstallationCanceledDialogIsVisible() const override
    {
        return canceledDialog;
    }
    std::shared_ptr<const talvo::Property<bool>>
    audioCapturerInstallationErrorDialogIsVisible() const override
    {
        return errorDialog;
    }
    std::shared_ptr<const talvo::Property<bool>>
    audioCapturerInstallationSuccessDialogIsVisible() const override
    {
        return successDialog;
    }
    std::shared_ptr<const talvo::Property<bool>> audioCapturerUpdatedOrUpdateRequired() const override
    {
        return updateWording;
    }

    // The selection state stays as it is; a test that needs the picker to open sets `state`
    // itself, for instance from `onCall`.
    void startContentSelectionFlow() override { record("startContentSelectionFlow"); }
    void startScreenSelectionFlow() override { record("startScreenSelectionFlow"); }
    void screenSelected(const clientcore::ShareableScreen& screen) override
    {
        // Identified by index: the screen with index 2 gives "screenSelected 2".
        record("screenSelected " + std::to_string(screen.index));
    }
    void appSelected(const std::shared_ptr<clientcore::ShareableApp>& app) override
    {
        // A null app gives "appSelected " with the space at the end, which an expected text must
        // include; a null window below is treated alike.
        record("appSelected " + (app ? app->name : std::string()));
    }
    void windowSelected(const std::shared_ptr<clientcore::ShareableWindow>& window) override
    {
        record("windowSelected " + (window ? std::to_string(window->id) : std::string()));
    }
    void cancelSelection() override
    {
        // Recorded first, so `onCall` runs before the event and a listener to `cancelEvents`
        // already finds the entry in `calls`. The selection state is not reset.
        record("cancelSelection");
        _events.cancelEvents.trigger();
    }
    void continueSharingScreen() override { record("continueSharingScreen"); }
    void startOrStopWhiteBoarding() override { record("startOrStopWhiteBoarding"); }
    void startOrStopAnnotating() override { record("startOrStopAnnotating"); }
    void shareComputerAudioClicked(bool checked) override
    {
        // The first literal is made a std::string because two character pointers cannot be added.
        // `audioChecked` does not follow the click.
        record(std::string("shareComputerAudioClicked ") + (checked ? "true" : "false"));
    }
    void retryAudioDriverInstallation() override { record("retryAudioDriverInstallation"); }
    void dismissAudioCapturerInstallationCanceledDialog() override
    {
        record("dismissAudioCapturerInstallationCanceledDialog");
    }
    void dismissAudioCapturerInstallationErrorDialog() override
    {
        record("dismissAudioCapturerInstallationErrorDialog");
    }

private:
    void record(const std::string& call)
    {
        // Stored before the hook runs, so the hook finds its own call as the last entry, and
        // operations it starts are listed after it.
        calls.push_back(call);
        // The hook is optional, and calling an empty std::function would throw.
        if (onCall)
            onCall(call);
    }
    app::ContentShareUIManagerEvents _events;
};

// Whether content is being received, as the test sets it; nobody presents.
class FakeContentReceiveManager final : public clientcore::ContentReceiveManagerProtocol {
public:
    // Has three values: true, false and empty. It starts as a present false, which differs from
    // empty. Readers must look at the value inside, since an optional holding false still tests as
    // true in a condition.
    std::shared_ptr<talvo::StoredProperty<std::optional<bool>>> receiving =
        std::make_shared<talvo::StoredProperty<std::optional<bool>>>(std::optional<bool>(false));
    std::shared_ptr<const talvo::Property<std::optional<bool>>> isReceivingContent() const override
    {
        return receiving;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentPresenter() const override
    {
        return _presenter;
    }

private:
    // Stays null even while `receiving` is true, so code tested with this fake has to cope with
    // content that has no presenter.
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>> _presenter =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>>(nullptr);
};

} // namespace apptest
