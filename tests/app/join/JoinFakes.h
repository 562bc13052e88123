/*
 * Stands in for the services around the join flow, so that a test can set what they report and
 * read what was asked of them. A test writes to public properties, and the protocol getters hand
 * out those same objects, so a value set by the test shows up in whatever already holds the
 * getter's result. Requests that matter to the tests are kept in plain public members, a counter
 * and a list, while several other operations do nothing. Answers that no test needs to change stay
 * in private properties with fixed starting values.
 */
#pragma once

#include "app/services/ApplicationStateProtocol.h"
#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/services/UpdateManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/common/RecentMeeting.h"
#include "frameworks/common/RecentMeetingManager.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <string>
#include <variant>
#include <vector>

// The neighbours of the join flow as its tests see them.
namespace jointest {

using apptest::FakeApplicationState;
using apptest::stored;

using apptest::RecordingAnalytics;

// Saving a preference writes to the same property that the getter returns, so an observer cannot
// tell a save from a test's own setValue.
class FakeAudioPreference final : public app::AudioSelectionPreferenceManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<app::AudioSelectionPreference>>
    audioSelectionPreference() const override
    {
        return preference;
    }
    // Stays false throughout, as nothing in this class writes to it.
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return _loading; }
    const app::AudioSelectionPreferenceManagerEvents& events() const override { return _events; }
    void saveAudioSelectionPreference(app::AudioSelectionPreference value) override
    {
        preference->setValue(value);
    }

    // The starting value is unasked, so a join that relies on the preference has no audio choice
    // until a test sets one.
    std::shared_ptr<talvo::StoredProperty<app::AudioSelectionPreference>> preference =
        stored(app::AudioSelectionPreference::unasked);

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _loading = stored(false);
    app::AudioSelectionPreferenceManagerEvents _events;
};

// The current mute and the saved default are separate properties: updating one leaves the other as
// it was.
class FakeOutOfMeetingMute final : public app::OutOfMeetingMuteManagerProtocol {
public:
    // The two current states are handed out as writable properties, unlike the defaults below, so
    // a holder can change them without calling the update methods.
    std::shared_ptr<talvo::StoredProperty<bool>> audioMuted() const override { return audio; }
    std::shared_ptr<talvo::StoredProperty<bool>> videoMuted() const override { return video; }
    std::shared_ptr<const talvo::Property<bool>> defaultAudioMuted() const override { return defaultAudio; }
    std::shared_ptr<const talvo::Property<bool>> defaultVideoMuted() const override { return defaultVideo; }
    void updateAudioMuteState(bool muted) override { audio->setValue(muted); }
    void updateVideoMuteState(bool muted) override { video->setValue(muted); }
    void saveDefaultAudioMuteState(bool muted) override { defaultAudio->setValue(muted); }
    void saveDefaultVideoMuteState(bool muted) override { defaultVideo->setValue(muted); }

    std::shared_ptr<talvo::StoredProperty<bool>> audio = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> video = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> defaultAudio = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> defaultVideo = stored(false);
};

class FakeUpdateManager final : public app::UpdateManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<app::UpdateStatuses>> updateStatus() const override
    {
        return _status;
    }
    // Shares one property with displayStatusToUser, so the two cannot differ in a test.
    std::shared_ptr<const talvo::Property<bool>> updateInProgress() const override { return _flag; }
    std::shared_ptr<const talvo::Property<bool>> forcedUpdateAvailable() const override { return forced; }
    std::shared_ptr<const talvo::Property<bool>> displayStatusToUser() const override { return _flag; }
    std::shared_ptr<const talvo::Property<std::string>> applicationName() const override { return _name; }
    const app::UpdateManagerEvents& events() const override { return _events; }
    const std::shared_ptr<talvo::ConnectableProperty<bool>>& deferUpdates() const override { return _defer; }
    void checkForUpdate() override {}
    void scheduleUpdateCheck() override {}
    // Only counts the call. The forced flag is left alone, so it stays true until the test sets it
    // back.
    void checkForOrInstallUpdate() override { ++installRequests; }
    std::shared_ptr<const talvo::Property<std::string>> currentApplicationVersion() const override
    {
        return _name;
    }
    // The latest version and the release notes share one property holding no value.
    std::shared_ptr<const talvo::Property<std::optional<std::string>>>
    latestApplicationVersion() const override
    {
        return _none;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> releaseNotes() const override
    {
        return _none;
    }
    void confirmUpdate() override {}
    void rejectUpdate() override {}

    std::shared_ptr<talvo::StoredProperty<bool>> forced = stored(false);
    int installRequests = 0;

private:
    std::shared_ptr<talvo::StoredProperty<app::UpdateStatuses>> _status =
        stored(app::UpdateStatuses::noUpdate);
    std::shared_ptr<talvo::StoredProperty<bool>> _flag = stored(false);
    std::shared_ptr<talvo::StoredProperty<std::string>> _name = stored(std::string("Corvana"));
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _none =
        stored(std::optional<std::string>());
    std::shared_ptr<talvo::ConnectableProperty<bool>> _defer =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    app::UpdateManagerEvents _events;
};

// The list of recent meetings and the record of additions are not connected: adding a meeting
// leaves recentMeetings() empty.
class FakeRecentMeetings final : public common::RecentMeetingManagerProtocol {
public:
    // The defaulted comparison covers all four fields, which lets a test compare the whole list of
    // additions at once.
    struct Entry {
        std::string meetingID;
        std::string passcode;
        std::optional<basecore::Cluster> cluster;
        std::string title;
        bool operator==(const Entry&) const = default;
    };
    std::shared_ptr<const talvo::Property<std::vector<common::RecentMeeting>>> recentMeetings() const override
    {
        return _meetings;
    }
    void addRecentMeeting(const std::string& meetingID, const std::string& passcode,
                          const std::optional<basecore::Cluster>& cluster, const std::string& title) override
    {
        added.push_back({meetingID, passcode, cluster, title});
    }
    // Gives no passcode for any meeting, even one just added with a passcode.
    std::optional<std::string> passcode(const common::RecentMeeting&) const override { return std::nullopt; }
    void resetMeetings() override {}
    // Keeps the additions in call order. resetMeetings() does not empty it, so a test with several
    // cases clears it itself.
    std::vector<Entry> added;

private:
    std::shared_ptr<talvo::StoredProperty<std::vector<common::RecentMeeting>>> _meetings =
        stored(std::vector<common::RecentMeeting>());
};

} // namespace jointest
