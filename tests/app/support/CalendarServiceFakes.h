/*
 * Replaces the calendar, permission, network and feature services with objects whose answers are
 * public fields or properties that a test sets. Those built with a `Calls` pointer append to the
 * list it points to, so a test that passes the same pointer to several can check the order of
 * calls across them. The pointer is used without a check and must not be null. Operations with
 * empty bodies have no effect: the test brings about their outcome by setting the matching
 * property or calling a helper such as `load()`.
 */
#pragma once

#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/clientcore/Network.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/common/CalendarAuthManager.h"
#include "frameworks/common/OutlookClientV2.h"
#include "frameworks/common/OutlookMeetingManagerV2.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/common/ZelkGoogleAuthManager.h"
#include "frameworks/common/ZelkO365AuthManager.h"
#include "frameworks/talvo/StoredProperty.h"

#include <array>
#include <string>
#include <vector>

// The shared calendar services as the calendar flow's state machine and models use them, each set by
// the test; what they are asked is recorded in one shared list, in order.
namespace calendartest {

using Calls = std::shared_ptr<std::vector<std::string>>;

// T is deduced from the argument, so the argument's exact type fixes the property's type:
// `stored(false)` makes a bool property. An empty optional must therefore be passed as a typed
// `std::optional<X>()`, since `std::nullopt` would make a property of `std::nullopt_t`.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// Outlook and none take effect at once; Google and Office 365 wait for `completeSignIn()`.
class FakeCalendarAuthManager final : public common::CalendarAuthManagerProtocol {
public:
    explicit FakeCalendarAuthManager(Calls calls)
        : _calls(std::move(calls))
    {
    }
    std::shared_ptr<const talvo::Property<common::CalendarService>> connectedService() const override
    {
        return service;
    }
    // Models two kinds of connection. For Outlook or none, `service` has the new value on return.
    // For another service, such as Google, `service` keeps its old value and the request waits in
    // `pending`, which lets a test look at the time between asking and being connected.
    void setConnectedService(common::CalendarService value) override
    {
        _calls->push_back("connect " + std::string(common::kCalendarServices.rawValue(value)));
        if (value == common::CalendarService::MicrosoftOutlook || value == common::CalendarService::none)
            service->setValue(value);
        else
            pending = value;
    }
    // Publishes the last request that had to wait. `pending` is not cleared afterwards, and
    // without such a request it is none, so the call then publishes none.
    void completeSignIn() { service->setValue(pending); }
    bool remindMeLater() const override { return remembersRemindMeLater; }
    void setRemindMeLater(bool value) override { remembersRemindMeLater = value; }
    bool noCalendar() const override { return remembersNoCalendar; }
    void setNoCalendar(bool value) override { remembersNoCalendar = value; }

    std::shared_ptr<talvo::StoredProperty<common::CalendarService>> service =
        stored(common::CalendarService::none);
    common::CalendarService pending = common::CalendarService::none;
    // These two are plain values: setting them notifies nobody and leaves no entry in the list.
    bool remembersRemindMeLater = false;
    bool remembersNoCalendar = false;

private:
    Calls _calls;
};

class FakeGoogleAuth final : public common::ZelkGoogleAuthManagerProtocol {
public:
    // Starts nothing. The test ends the sign-in by setting `connected` or `failed`.
    void signIn() override {}
    std::shared_ptr<const talvo::Property<bool>> isConnected() const override { return connected; }
    // Handed out as a writable property, so the code that reads a failure can also set it back;
    // `connected` goes out as read-only.
    std::shared_ptr<talvo::StoredProperty<bool>> signInFailed() const override { return failed; }
    bool restoreConnection() override { return false; }
    void disconnect() override {}
    void handleGoogleCallback(const std::map<std::string, std::string>&) override {}
    std::optional<std::string> accessToken() const override { return std::nullopt; }

    std::shared_ptr<talvo::StoredProperty<bool>> connected = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> failed = stored(false);
};

class FakeO365Auth final : public common::ZelkO365AuthManagerProtocol {
public:
    explicit FakeO365Auth(Calls calls)
        : _calls(std::move(calls))
    {
    }
    std::shared_ptr<const talvo::Property<common::O365EligibilityState>> eligibility() const override
    {
        return eligibilityState;
    }
    void signIn() override {}
    std::shared_ptr<const talvo::Property<bool>> isConnected() const override { return connected; }
    std::shared_ptr<talvo::StoredProperty<bool>> signInFailed() const override { return failed; }
    std::shared_ptr<talvo::StoredProperty<bool>> connectionLost() const override { return lost; }
    // Leaves just the record. The eligibility stays notDetermined until the test sets
    // `eligibilityState`, so the time before an answer can be tested too.
    void determineEligibility() override { _calls->push_back("determineEligibility"); }
    bool restoreConnection() override { return false; }
    void disconnect() override {}
    void handleO365Callback(const std::map<std::string, std::string>&) override {}
    std::optional<std::string> accessToken() const override { return std::nullopt; }

    std::shared_ptr<talvo::StoredProperty<common::O365EligibilityState>> eligibilityState =
        stored(common::O365EligibilityState::notDetermined);
    std::shared_ptr<talvo::StoredProperty<bool>> connected = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> failed = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> lost = stored(false);

private:
    Calls _calls;
};

class FakeUpcomingMeetings final : public common::UpcomingMeetingManagerProtocol {
public:
    // Lets readers subscribe, but nothing in this class triggers these events; changes reach
    // readers through the properties.
    const common::UpcomingMeetingManagerEvents& events() const override { return _events; }
    std::shared_ptr<const talvo::Property<std::vector<common::UpcomingMeeting>>> meetings() const override
    {
        return _meetings;
    }
    std::shared_ptr<const talvo::Property<bool>> isUpdating() const override { return loading; }
    void startUpdating() override {}
    void addPauseCondition(std::shared_ptr<const talvo::Property<bool>>) override {}
    void removePauseCondition(const std::shared_ptr<const talvo::Property<bool>>&) override {}
    // Counts the request and leaves the list as it was; a test that needs it empty calls
    // `setMeetings({})`.
    void resetMeetings() override { ++resets; }
    int resets = 0;
    void setMeetings(std::vector<common::UpcomingMeeting> meetings)
    {
        _meetings->setValue(std::move(meetings));
    }
    // Counts the request without touching `loading`, so a test that wants the load to be seen
    // calls `load()` afterwards.
    void updateMeetings() override { ++updates; }
    // One load: the flag rises and falls.
    void load()
    {
        // Both values are set within one call and the flag ends up false. The meetings are not
        // touched, so a test calls `setMeetings` first if readers should find new ones when the
        // flag falls.
        loading->setValue(true);
        loading->setValue(false);
    }

    std::shared_ptr<talvo::StoredProperty<bool>> loading = stored(false);
    int updates = 0;

private:
    common::UpcomingMeetingManagerEvents _events;
    std::shared_ptr<talvo::StoredProperty<std::vector<common::UpcomingMeeting>>> _meetings =
        stored(std::vector<common::UpcomingMeeting>{});
};

class FakeOutlookMeetings final : public common::OutlookMeetingManagerV2Protocol {
public:
    // False unless the test sets `usable`, whereas `FakeOutlookClient` reports Outlook as
    // installed in every case. A test that needs both to agree has to set this one.
    bool isOutlookInstalled() const override { return usable; }
    std::shared_ptr<const talvo::Property<std::optional<common::OutlookMeetingManagerV2Error>>>
    error() const override
    {
        return currentError;
    }
    void fetchUpcomingMeetings(std::function<void(std::vector<common::UpcomingMeeting>)> onSuccess,
                               std::function<void()>) override
    {
        // Succeeds with no meetings before the fetch returns, whatever `usable` and `currentError`
        // hold, and the failure callback is never run. `onSuccess` must hold a function, as
        // calling an empty one throws.
        onSuccess({});
    }

    bool usable = false;
    std::shared_ptr<talvo::StoredProperty<std::optional<common::OutlookMeetingManagerV2Error>>> currentError =
        stored(std::optional<common::OutlookMeetingManagerV2Error>());
};

class FakeOutlookClient final : public common::OutlookClientV2Protocol {
public:
    explicit FakeOutlookClient(Calls calls)
        : _calls(std::move(calls))
    {
    }
    bool isOutlookInstalled() const override { return true; }
    // `allowed` is written even when an error is returned, so a test can combine the two freely.
    // By default the answer is not allowed, without an error. The method can be const and still
    // record because the list is reached through a pointer.
    std::optional<common::OutlookErrorV2> checkAutomationPermission(bool, bool& allowed) const override
    {
        _calls->push_back("checkPermission");
        allowed = permitted;
        return permissionError;
    }
    std::optional<common::OutlookErrorV2> launchOutlook(std::function<void()> completion) override
    {
        // With an error set, the completion is not run. Otherwise it runs before this method
        // returns, so the caller must be ready for it while still inside its own call.
        if (launchError)
            return launchError;
        completion();
        return std::nullopt;
    }

    bool permitted = false;
    std::optional<common::OutlookErrorV2> permissionError;
    std::optional<common::OutlookErrorV2> launchError;

private:
    Calls _calls;
};

class FakePermissions final : public clientcore::PermissionManagerProtocol {
public:
    explicit FakePermissions(Calls calls)
        : _calls(std::move(calls))
    {
    }
    std::shared_ptr<const talvo::Property<clientcore::PermissionsGrantStatus>>
    microphoneStatus() const override
    {
        return _status;
    }
    std::shared_ptr<const talvo::Property<clientcore::PermissionsGrantStatus>> cameraStatus() const override
    {
        return _status;
    }
    std::shared_ptr<const talvo::Property<clientcore::PermissionsGrantStatus>>
    accessibilityStatus() const override
    {
        return _status;
    }
    std::shared_ptr<const talvo::Property<clientcore::PermissionsGrantStatus>>
    status(clientcore::PermissionsDevice) const override
    {
        return _status;
    }
    void refreshPermissionStatus() override {}
    // The callback is dropped, so code that waits for the answer stays in its waiting state.
    void requestAccess(clientcore::PermissionsDevice,
                       std::function<void(clientcore::PermissionsGrantStatus)>) override
    {
    }
    void openPrivacyPane(clientcore::PermissionsDevice device) override
    {
        // The device is written as its enum number, so reordering the enumerators changes the text
        // that tests compare with.
        _calls->push_back("openPrivacyPane " + std::to_string(static_cast<int>(device)));
    }
    bool mediaPermissionUndecided() const override { return false; }

private:
    Calls _calls;
    // One property answers for the microphone, the camera, accessibility and any device asked for,
    // and it stays granted.
    std::shared_ptr<talvo::StoredProperty<clientcore::PermissionsGrantStatus>> _status =
        stored(clientcore::PermissionsGrantStatus::granted);
};

class FakeNetwork final : public clientcore::NetworkProtocol {
public:
    bool isNetworkAvailable() const override { return available; }
    // Read afresh at each call and without notification, so it must be set before the code under
    // test asks.
    bool available = true;
};

// One replaying event per owner feature.
class FakeFeatures final : public basecore::AppOwnerFeatureManagerProtocol {
public:
    // The enum value is the array index, which needs the features to be numbered from 0 to size -
    // 1, as array access does not check the range. The reference points into this object, which
    // must outlive its use.
    const basecore::EventWithHistoryAndMetadata<bool>&
    featureEnabled(basecore::AppOwnerFeature feature) const override
    {
        return events[static_cast<std::size_t>(feature)];
    }
    // Until this is called for a feature, its event has not been triggered with either value, so
    // "not known yet" differs from "off".
    void set(basecore::AppOwnerFeature feature, bool value)
    {
        events[static_cast<std::size_t>(feature)].trigger(value);
    }
    std::array<basecore::EventWithHistoryAndMetadata<bool>, basecore::kAppOwnerFeatures.size()> events;
};

} // namespace calendartest
