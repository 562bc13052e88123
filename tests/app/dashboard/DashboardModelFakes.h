/*
 * Supplies settable versions of the services that the dashboard models read, so a test can put a
 * model into a state without real devices, dialogs or sign-in. Most getters return a read-only
 * view of a stored property; where that property is public, a write by the test reaches whoever
 * observes it. Values the tests have no need to change sit in private properties with a fixed
 * start value. Calls worth checking are counted or listed, and the remaining overrides are empty
 * because the interfaces require them.
 */
#pragma once

#include "app/dashboard/OutOfMeetingMuteControlUIManager.h"
#include "app/services/MediaPermissionDialogServices.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/session/SignInUIManager.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "tests/app/support/DialogChainFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"

#include <string>
#include <vector>

// The app-scope sources the dashboard models read, each a value the test sets.
namespace dashtest {

using apptest::stored;
using clientcore::PermissionsDevice;
using clientcore::PermissionsGrantStatus;

// Showing and asking to show are separate here: showSignInUI adds to the count but leaves the
// showing property alone. A test that needs the sign-in UI on screen sets showing itself.
class SetSignInUI final : public app::SignInUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> isShowingSignInUI() const override { return showing; }
    std::shared_ptr<const talvo::Property<bool>> showFraudulentErrorMessage() const override { return _off; }
    void showSignInUI() override { ++shows; }
    // Hiding does not reset showing either.
    void hideSignInUI() override {}
    void dismissFraudAlertDialog() override {}
    std::shared_ptr<talvo::StoredProperty<bool>> showing = stored(false);
    int shows = 0;

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _off = stored(false);
};

// The out-of-meeting mute states as the test sets them; each saved default is the current state, and an
// update sets it.
class SetMute final : public app::OutOfMeetingMuteManagerProtocol {
public:
    // The property itself is handed out for writing, so a model can change the state without going
    // through the update methods.
    std::shared_ptr<talvo::StoredProperty<bool>> audioMuted() const override { return audio; }
    std::shared_ptr<talvo::StoredProperty<bool>> videoMuted() const override { return video; }
    // The same object as audioMuted, so the default and the current state cannot differ. After
    // updateAudioMuteState(true) both read true.
    std::shared_ptr<const talvo::Property<bool>> defaultAudioMuted() const override { return audio; }
    std::shared_ptr<const talvo::Property<bool>> defaultVideoMuted() const override { return video; }
    void updateAudioMuteState(bool muted) override { audio->setValue(muted); }
    void updateVideoMuteState(bool muted) override { video->setValue(muted); }
    // Nothing to save, since the default already is the current state. The argument is ignored, so
    // saving a different value has no effect.
    void saveDefaultAudioMuteState(bool) override {}
    void saveDefaultVideoMuteState(bool) override {}
    std::shared_ptr<talvo::StoredProperty<bool>> audio = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> video = stored(false);
};

// Holds both blocking properties and the preference reminder at false, so that only muteHint
// varies.
class SetDialogChain final : public apptest::QuietDialogChain {
public:
    std::shared_ptr<const talvo::Property<bool>> blockingFTUEInProgress() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> blockingUsableUI() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> showDashboardMuteFTUE() const override { return muteHint; }
    std::shared_ptr<const talvo::Property<bool>> showVideoAudioPreferenceReminder() const override
    {
        return _off;
    }
    std::shared_ptr<talvo::StoredProperty<bool>> muteHint = stored(false);

private:
    // One property serves three getters, so a change to it would reach all of them.
    std::shared_ptr<talvo::StoredProperty<bool>> _off = stored(false);
};

// The three coaching flags are independent properties. Setting audio and video to true leaves both
// at false, so a test for the combined dialog has to set both directly.
class SetCoaching final : public app::MediaPermissionsDialogUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> showAudioCoachingDialog() const override { return audio; }
    std::shared_ptr<const talvo::Property<bool>> showVideoCoachingDialog() const override { return video; }
    std::shared_ptr<const talvo::Property<bool>> showAudioAndVideoCoachingDialog() const override
    {
        return both;
    }
    // Stays at audio whichever of the flags is set.
    std::shared_ptr<const talvo::Property<app::PermissionCoachingType>> permissionDialogType() const override
    {
        return _type;
    }
    std::shared_ptr<const talvo::Property<bool>> showRestartTextView() const override { return _restart; }
    std::shared_ptr<const talvo::Property<bool>> showsCloseButton() const override { return _closeButton; }
    std::shared_ptr<const talvo::Property<bool>> showCloseButtonInDialog() const override
    {
        return _closeButton;
    }
    // This and the three overrides after it leave no trace, so a test cannot tell from this fake
    // whether they were called.
    void openSystemPreference(clientcore::PermissionsDevice) override {}
    void restartAppAfterPermissions() override {}
    void showPermissionDialogWithCloseButton(app::PermissionCoachingType) override {}
    void crossButtonClicked() override {}
    std::shared_ptr<talvo::StoredProperty<bool>> audio = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> video = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> both = stored(false);

private:
    std::shared_ptr<talvo::StoredProperty<app::PermissionCoachingType>> _type =
        stored(app::PermissionCoachingType::audio);
    std::shared_ptr<talvo::StoredProperty<bool>> _restart = stored(false);
    // Answers both close button getters, and starts at true.
    std::shared_ptr<talvo::StoredProperty<bool>> _closeButton = stored(true);
};

// Mute controls with nothing restricting them: enabled, authorized and with a device present. Only
// the access alert can change, and its two actions are recorded.
class SetMuteControls final : public app::OutOfMeetingMuteControlUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> audioControlEnabled() const override { return _on; }
    std::shared_ptr<const talvo::Property<bool>> videoControlEnabled() const override { return _on; }
    std::shared_ptr<const talvo::Property<bool>> audioControlPseudoDisabled() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> videoControlPseudoDisabled() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> audioControlAlwaysShowsMuted() const override
    {
        return _off;
    }
    std::shared_ptr<const talvo::Property<bool>> cameraControlAlwaysShowsMuted() const override
    {
        return _off;
    }
    std::shared_ptr<const talvo::Property<bool>> audioControlNotAuthorized() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> videoControlNotAuthorized() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> hasNoAvailableAudioDevices() const override { return _off; }
    // Clicks are ignored here, so no mute state changes through this fake.
    void audioControlClicked() override {}
    void videoControlClicked() override {}
    std::shared_ptr<const talvo::Property<bool>> dismissedAVAccessAlert() const override { return dismissed; }
    // Recorded only. Unlike dismissing, it leaves the dismissed property as it was.
    void allowAccessUsingPermissionDialog() override { calls.push_back("allowAccessUsingPermissionDialog"); }
    // Records the call and also flips the property, so a model that follows dismissedAVAccessAlert
    // sees the alert go away as a result of its own call.
    void dismissAVAccessAlert() override
    {
        calls.push_back("dismissAVAccessAlert");
        dismissed->setValue(true);
    }
    std::shared_ptr<talvo::StoredProperty<bool>> dismissed = stored(false);
    // Kept in call order, so a test can check the sequence as well as the names.
    std::vector<std::string> calls;

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _on = stored(true);
    std::shared_ptr<talvo::StoredProperty<bool>> _off = stored(false);
};

// Microphone and camera start as granted and can be set by the test. Everything else shares one
// status that stays granted.
class SetPermissions final : public clientcore::PermissionManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> microphoneStatus() const override
    {
        return mic;
    }
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> cameraStatus() const override
    {
        return camera;
    }
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>> accessibilityStatus() const override
    {
        return _other;
    }
    // Returns the same objects as the dedicated getters, so observers of status(camera) and of
    // cameraStatus() see the same changes. A device that is neither microphone nor camera gets the
    // shared status.
    std::shared_ptr<const talvo::Property<PermissionsGrantStatus>>
    status(PermissionsDevice device) const override
    {
        return device == PermissionsDevice::microphone ? mic
               : device == PermissionsDevice::camera   ? camera
                                                       : _other;
    }
    void refreshPermissionStatus() override {}
    // Answers at once, before returning, and the answer is denied. The stored statuses do not
    // move: with mic at granted, a microphone request completes with denied while
    // microphoneStatus() still reads granted.
    void requestAccess(PermissionsDevice device,
                       std::function<void(PermissionsGrantStatus)> completion) override
    {
        requests.push_back(device);
        // Calling an empty std::function throws, so a request without a completion is only
        // recorded.
        if (completion)
            completion(PermissionsGrantStatus::denied);
    }
    void openPrivacyPane(PermissionsDevice) override {}
    // Fixed at false and not derived from the statuses above, even if a test sets one of them to
    // an undecided value.
    bool mediaPermissionUndecided() const override { return false; }
    std::shared_ptr<talvo::StoredProperty<PermissionsGrantStatus>> mic =
        stored(PermissionsGrantStatus::granted);
    std::shared_ptr<talvo::StoredProperty<PermissionsGrantStatus>> camera =
        stored(PermissionsGrantStatus::granted);
    std::vector<PermissionsDevice> requests;

private:
    std::shared_ptr<talvo::StoredProperty<PermissionsGrantStatus>> _other =
        stored(PermissionsGrantStatus::granted);
};

// A session provider whose invalidation the test announces.
class AnnouncingSessionProvider final : public basecore::ZelkSessionProviderProtocol {
public:
    // Returns a reference to the member, so listeners subscribe to the very event that
    // invalidateUserSession triggers. The provider must outlive that use.
    const basecore::ZelkSessionProviderEvents& events() const override { return announced; }
    std::optional<basecore::UserToken> userToken() const override { return std::nullopt; }
    void updateUserToken(const basecore::UserToken&) override {}
    void invalidateUserSession() override
    {
        // The flag is set before the event fires, so a listener that asks
        // userSessionIsInvalidated() during the event gets true.
        invalidated = true;
        announced.userSessionInvalidated.trigger();
    }
    bool userSessionIsInvalidated() const override { return invalidated; }
    // Only counted. The invalidated flag stays set after a reload, and no event is announced.
    void reloadUserSession() override { ++reloads; }
    basecore::ZelkSessionProviderEvents announced;
    int reloads = 0;
    bool invalidated = false;
};

// Counts sign-outs; nothing else is used by the dashboards.
class CountingSessionManager final : public app::UserSessionManagerProtocol {
public:
    // Stays at needUsername throughout, since neither signing in nor signing out writes to it.
    std::shared_ptr<const talvo::Property<app::SignInState>> signInState() const override { return _state; }
    const app::UserSessionManagerEvents& events() const override { return _events; }
    void startSignIn(const std::string&, Callback, const basecore::Cluster&) override {}
    // Neither callback is called, so code waiting for a sign-in result would hear nothing.
    void signIn(const std::string&, const std::string&, Callback, Callback, const basecore::Cluster&) override
    {
    }
    void handleSSOResponseParams(const std::map<std::string, std::string>&) override {}
    // The count is the only effect: the state does not change and none of the events fire.
    void signOut() override { ++signOuts; }
    void cancelPasswordSignIn() override {}
    void cancelSSOSignIn() override {}
    int signOuts = 0;

private:
    std::shared_ptr<talvo::StoredProperty<app::SignInState>> _state =
        stored(app::SignInState::needUsername());
    app::UserSessionManagerEvents _events;
};

} // namespace dashtest
