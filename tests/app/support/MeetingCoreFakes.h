#pragma once

#include "frameworks/api/ScheduledMeetingService.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The meeting core as the app's tests see it, for the test executables of more than one app folder.
namespace apptest {

template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// The meeting core's join manager: a meeting state, a current session and a current meeting container,
// all set by the test, its events fired by the test; leaves are counted, joins and the rest ignored.
class FakeMeetingJoinManager final : public clientcore::MeetingJoinManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<clientcore::MeetingState>> state =
        stored(clientcore::MeetingState::idle);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::MeetingSessionProtocol>>> session =
        stored(std::shared_ptr<clientcore::MeetingSessionProtocol>());
    std::shared_ptr<basecore::Container> container;
    std::shared_ptr<talvo::StoredProperty<bool>> escalating = stored(false);
    clientcore::MeetingJoinManagerEvents joinEvents;
    int leaves = 0;

    std::shared_ptr<const talvo::Property<clientcore::MeetingState>> meetingState() const override
    {
        return state;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::MeetingSessionProtocol>>>
    currentMeetingSession() const override
    {
        return session;
    }
    std::shared_ptr<basecore::Container> currentMeetingContainer() const override { return container; }
    std::shared_ptr<const talvo::Property<std::optional<clientcore::JoinMode>>>
    currentJoinMode() const override
    {
        return _joinMode;
    }
    std::shared_ptr<const talvo::Property<std::optional<clientcore::MeetingStartSource>>>
    startSource() const override
    {
        return _source;
    }
    std::shared_ptr<const talvo::Property<bool>> moderatorPresent() const override { return _flag; }
    std::shared_ptr<const talvo::Property<bool>> escalationInProgress() const override { return escalating; }
    void setMeetingContainerDelegate(std::weak_ptr<clientcore::MeetingContainerDelegate>) override {}
    const clientcore::MeetingJoinManagerEvents& events() const override { return joinEvents; }
    void join(clientcore::JoinInformation, std::function<void()>) override {}
    void leave() override { ++leaves; }
    void leave(const std::shared_ptr<clientcore::MeetingSessionProtocol>&, std::optional<int>) override
    {
        ++leaves;
    }
    void changeJoinMode(clientcore::ClientJoinMode mode) override { joinModeChanges.push_back(mode); }
    void setJoinMode(std::optional<clientcore::JoinMode> mode) { _joinMode->setValue(mode); }
    std::vector<clientcore::ClientJoinMode> joinModeChanges;
    void
    escalateToModerator(const std::string&, std::function<void()>,
                        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
    }
    void escalateToModeratorWithUserToken(
        std::function<void()>,
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
    }
    void addJoinHoldCondition(std::shared_ptr<const talvo::Property<bool>>) override {}
    void removeJoinHoldCondition(const std::shared_ptr<const talvo::Property<bool>>&) override {}

private:
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::JoinMode>>> _joinMode =
        stored(std::optional<clientcore::JoinMode>());
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::MeetingStartSource>>> _source =
        stored(std::optional<clientcore::MeetingStartSource>());
    std::shared_ptr<talvo::StoredProperty<bool>> _flag = stored(false);
};

// One meeting session: its container, ID and scheduled meeting as the test sets them; no moderator,
// no features, nothing muted by default.
class FakeMeetingSession final : public clientcore::MeetingSessionProtocol {
public:
    std::shared_ptr<basecore::Container> meetingContainer;
    std::string id = "123456789";
    std::shared_ptr<const api::ScheduledMeeting> scheduled;
    std::shared_ptr<talvo::StoredProperty<bool>> moderator = stored(false);

    std::shared_ptr<basecore::Container> container() const override { return meetingContainer; }
    std::string meetingID() const override { return id; }
    std::optional<std::string> meetingGUID() const override { return std::nullopt; }
    std::optional<std::string> participantGUID() const override { return std::nullopt; }
    foundation::WallTime timestamp() const override { return {}; }
    bool selfIsModerator() const override { return false; }
    std::shared_ptr<const talvo::Property<bool>> isModerator() const override { return moderator; }
    std::shared_ptr<const api::ScheduledMeeting> scheduledMeeting() const override { return scheduled; }
    const clientcore::MeetingFeatures& features() const override { return _features; }
    const clientcore::PhoneContactInfo& phoneContactInfo() const override { return _phone; }
    std::string meetingTitle() const override { return {}; }
    std::optional<std::string> meetingJoinLink() const override { return std::nullopt; }
    bool useZivuvoViews() const override { return false; }
    bool confirmBeforeLeaving() const override { return false; }
    bool muteAudioByDefault() const override { return false; }
    bool muteVideoByDefault() const override { return false; }

private:
    clientcore::MeetingFeatures _features{};
    clientcore::PhoneContactInfo _phone{};
};

} // namespace apptest
