/*
 * Supplies hand-written test doubles for the interfaces that session, join and sign-in code calls.
 * Two patterns recur: a getter hands out a property held in a member, so a test can change what
 * the code under test observes, and an action appends its argument to a vector or bumps a counter
 * for the test to read afterwards. Nothing here checks input or calls back into the code under
 * test. Methods with empty bodies, and those returning a fixed false or no value, leave no trace,
 * so a test can't tell from these objects whether they ran.
 */
#pragma once

#include "app/join/FirstTimeMeetingJoinManagerProtocol.h"
#include "app/join/MeetingStartSources.h"
#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/join/ZelkRoomJoinManagerProtocol.h"
#include "app/services/AnalyticsUtil.h"
#include "app/session/LaunchApplicationControl.h"
#include "app/session/SSOResponseHandlerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/KeychainManager.h"
#include "frameworks/basecore/RoomManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/common/ZelkGoogleAuthManager.h"
#include "frameworks/common/ZelkO365AuthManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/support/CalendarFakes.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/SessionFakes.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sessiontest {

using apptest::FakeClusterProvider;
using apptest::FakeKeychain;
using apptest::FakeUserSession;
using apptest::freshDefaults;
using apptest::stored;

using apptest::FakeMeetingJoinManager;
using apptest::RecordingAnalyticsUtil;
using apptest::RecordingRoomJoinManager;
using apptest::RecordingZelkJoinManager;

// Both getters expose as read-only the same property objects that the public members hold
// writable, so a value set through the member is what the code under test reads. Recording a join
// raises the counter but leaves joinedBefore at false; a test that needs the "has joined" state
// must set it itself.
class FakeFirstTimeMeetingJoinManager final : public app::FirstTimeMeetingJoinManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>>
    hasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore() const override
    {
        return joinedBefore;
    }
    std::shared_ptr<const talvo::Property<bool>> audioVideoCapabilitiesEnabled() const override
    {
        return capabilities;
    }
    void onJoinMeeting() override { ++joinsRecorded; }
    std::shared_ptr<talvo::StoredProperty<bool>> joinedBefore = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> capabilities = stored(true);
    int joinsRecorded = 0;
};

class FakeApplicationControl final : public app::LaunchApplicationControl {
public:
    void unminimizeApplication() override { ++unminimized; }
    void activateIgnoringOtherApps() override { ++activated; }
    int unminimized = 0;
    int activated = 0;
};

// Shares its name with the apptest base it extends, so inside sessiontest the unqualified name
// means this derived class, and the base has to be written with its namespace. It adds the log of
// extension reports and leaves the rest to the base.
class FakeCalendarAuthUIManager final : public apptest::FakeCalendarAuthUIManager {
public:
    void onGoogleCalendarExtensionInstallationStatus(bool has, bool supports,
                                                     const std::optional<std::string>& agent) override
    {
        // Brace order follows Report's field order; has and supports are both bool, so swapping
        // them would still compile and record the wrong report.
        reports.push_back({has, supports, agent});
    }
    struct Report {
        bool has;
        bool supports;
        std::optional<std::string> agent;
        // Member-wise equality lets a test compare whole reports. An agent of nullopt is not equal
        // to an agent holding an empty string.
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;
};

class FakeSSOHandler final : public app::SSOResponseHandlerProtocol {
public:
    void handleSSOResponseParams(const std::map<std::string, std::string>& params) override
    {
        // Stores a copy of the map, so the entry stays valid after the caller's parameters are
        // gone. Calls are kept in arrival order, repeats included.
        calls.push_back(params);
    }
    std::vector<std::map<std::string, std::string>> calls;
};

class FakeAnalytics final : public basecore::Analytics {
public:
    void identify(const std::string&) override {}
    void registerSuperProperties(const std::vector<basecore::AnalyticsProperty>& properties) override
    {
        // Appends without looking for an earlier property of the same name: registering one
        // property twice gives two entries, and the newest value is the last one.
        for (const auto& p : properties)
            superProperties.push_back(p);
    }
    void registerSuperProperty(const basecore::AnalyticsProperty& property) override
    {
        superProperties.push_back(property);
    }
    void registerSuperPropertiesOnce(const std::vector<basecore::AnalyticsProperty>& properties) override
    {
        // Forwards to the plain registration, so "once" is not enforced: two calls with the same
        // list leave it in superProperties twice.
        registerSuperProperties(properties);
    }
    // Answers false even for a property already in superProperties, so code that asks before
    // registering will go on to register again.
    bool hasSuperProperty(const basecore::AnalyticsProperty&) const override { return false; }
    void setUserProperties(const std::vector<basecore::AnalyticsProperty>&) override {}
    // Keeps the event's name alone. This overload and the next write to the same list, so events
    // shows their combined order.
    void track(const basecore::AnalyticsEvent& event) override { events.push_back(event.name()); }
    void track(const basecore::AnalyticsEvent& event,
               const std::vector<basecore::AnalyticsProperty>&) override
    {
        // The properties passed with the event are dropped; a test can assert that an event was
        // sent, not what it carried.
        events.push_back(event.name());
    }
    void track(const std::vector<basecore::AnalyticsProperty>&) override {}
    void startTimedEvent(const basecore::AnalyticsEvent&) override {}
    std::vector<basecore::AnalyticsProperty> superProperties;
    std::vector<std::string> events;
};

class FakeRoomManager final : public basecore::RoomManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> meetingID() const override
    {
        return roomID;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> personalMeetingURL() const override
    {
        return url;
    }
    const basecore::RoomManagerEvents& events() const override { return _events; }
    void reloadRoomInformation() override {}
    // Starts as nullopt, meaning no room is known, until a test sets a value.
    // reloadRoomInformation does nothing, so neither this nor url changes by itself.
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> roomID =
        stored(std::optional<std::string>());
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> url =
        stored(std::optional<std::string>());

private:
    // Held as a member because events() returns a reference: subscribers and the test must reach
    // one and the same object for as long as the fake lives.
    basecore::RoomManagerEvents _events;
};

// One flag backs both isConnected and signInFailed, and signInFailed hands it out writable. Code
// that sets signInFailed to true therefore also makes isConnected read true, so the two can't be
// tested as independent states. Callback queries are logged in calls and change neither.
class FakeGoogleAuthManager final : public common::ZelkGoogleAuthManagerProtocol {
public:
    void signIn() override {}
    std::shared_ptr<const talvo::Property<bool>> isConnected() const override { return _flag; }
    std::shared_ptr<talvo::StoredProperty<bool>> signInFailed() const override { return _flag; }
    bool restoreConnection() override { return false; }
    void disconnect() override {}
    void handleGoogleCallback(const std::map<std::string, std::string>& query) override
    {
        calls.push_back(query);
    }
    std::optional<std::string> accessToken() const override { return std::nullopt; }
    std::vector<std::map<std::string, std::string>> calls;

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _flag = stored(false);
};

// Works like the Google fake, with a third reader on the flag: isConnected, signInFailed and
// connectionLost are one property, so setting either writable one changes what all three report.
class FakeO365AuthManager final : public common::ZelkO365AuthManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<common::O365EligibilityState>> eligibility() const override
    {
        return _eligibility;
    }
    void signIn() override {}
    std::shared_ptr<const talvo::Property<bool>> isConnected() const override { return _flag; }
    std::shared_ptr<talvo::StoredProperty<bool>> signInFailed() const override { return _flag; }
    std::shared_ptr<talvo::StoredProperty<bool>> connectionLost() const override { return _flag; }
    void determineEligibility() override {}
    bool restoreConnection() override { return false; }
    void disconnect() override {}
    void handleO365Callback(const std::map<std::string, std::string>& query) override
    {
        calls.push_back(query);
    }
    std::optional<std::string> accessToken() const override { return std::nullopt; }
    std::vector<std::map<std::string, std::string>> calls;

private:
    // Stays at notDetermined for the fake's whole life, since determineEligibility is empty and
    // the getter gives out a const view.
    std::shared_ptr<talvo::StoredProperty<common::O365EligibilityState>> _eligibility =
        stored(common::O365EligibilityState::notDetermined);
    std::shared_ptr<talvo::StoredProperty<bool>> _flag = stored(false);
};

} // namespace sessiontest
