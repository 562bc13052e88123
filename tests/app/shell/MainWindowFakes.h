#pragma once

#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace mainwintest {

template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// The meeting core's join manager as the main window reads it: a meeting state, a current session
// and the current meeting container, all set by the test.
class FakeMeetingJoinManager final : public clientcore::MeetingJoinManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<clientcore::MeetingState>> state = stored(clientcore::MeetingState::idle);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::MeetingSessionProtocol>>> session =
        stored(std::shared_ptr<clientcore::MeetingSessionProtocol>());
    std::shared_ptr<basecore::Container> container;

    std::shared_ptr<const talvo::Property<clientcore::MeetingState>> meetingState() const override { return state; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::MeetingSessionProtocol>>>
    currentMeetingSession() const override
    {
        return session;
    }
    std::shared_ptr<basecore::Container> currentMeetingContainer() const override { return container; }
    std::shared_ptr<const talvo::Property<std::optional<clientcore::JoinMode>>> currentJoinMode() const override
    {
        return _joinMode;
    }
    std::shared_ptr<const talvo::Property<std::optional<clientcore::MeetingStartSource>>> startSource() const override
    {
        return _source;
    }
    std::shared_ptr<const talvo::Property<bool>> moderatorPresent() const override { return _flag; }
    std::shared_ptr<const talvo::Property<bool>> escalationInProgress() const override { return _flag; }
    void setMeetingContainerDelegate(std::weak_ptr<clientcore::MeetingContainerDelegate>) override {}
    const clientcore::MeetingJoinManagerEvents& events() const override { return _events; }
    void join(clientcore::JoinInformation, std::function<void()>) override {}
    void leave() override {}
    void leave(const std::shared_ptr<clientcore::MeetingSessionProtocol>&, std::optional<int>) override {}
    void changeJoinMode(clientcore::ClientJoinMode) override {}
    void escalateToModerator(const std::string&, std::function<void()>,
                             std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
    }
    void escalateToModeratorWithUserToken(
        std::function<void()>, std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)>) override
    {
    }
    void addJoinHoldCondition(std::shared_ptr<const talvo::Property<bool>>) override {}
    void removeJoinHoldCondition(const std::shared_ptr<const talvo::Property<bool>>&) override {}

private:
    clientcore::MeetingJoinManagerEvents _events;
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::JoinMode>>> _joinMode =
        stored(std::optional<clientcore::JoinMode>());
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::MeetingStartSource>>> _source =
        stored(std::optional<clientcore::MeetingStartSource>());
    std::shared_ptr<talvo::StoredProperty<bool>> _flag = stored(false);
};

} // namespace mainwintest
