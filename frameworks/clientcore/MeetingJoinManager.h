#pragma once

#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"

#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace simservice {
class SimMeetingSession;
class SimService;
} // namespace simservice

namespace clientcore {

class AVDeviceManagerProtocol;
class MeetingSession;
class VideoViewManagerWrapper;

// The join manager over the simulated service.
//
// ClientJoinMode → JoinMode: computer → allCapabilities, phone → connectingPhone, screen share only →
// screenShareOnly, room system → connectingRoomSystem, undetermined → undetermined.
class MeetingJoinManager final : public MeetingJoinManagerProtocol,
                                 public std::enable_shared_from_this<MeetingJoinManager> {
public:
    struct Dependencies {
        std::shared_ptr<simservice::SimService> service;
        // The app container, whose children are the meeting containers; held weakly (it owns us).
        std::weak_ptr<basecore::Container> appContainer;
        std::shared_ptr<AVDeviceManagerProtocol> devices;
        std::shared_ptr<VideoViewManagerWrapper> video;
        // The signed-in user's access token, when there is one.
        std::function<std::optional<std::string>()> userToken;
        // Runs after each meeting that was entered has ended.
        std::function<void(const std::string& meetingID)> meetingEnded;
    };

    static std::shared_ptr<MeetingJoinManager> create(Dependencies dependencies);
    ~MeetingJoinManager() override;

    std::shared_ptr<const talvo::Property<MeetingState>> meetingState() const override { return _state; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<MeetingSessionProtocol>>>
    currentMeetingSession() const override
    {
        return _session;
    }
    std::shared_ptr<basecore::Container> currentMeetingContainer() const override { return _container; }
    std::shared_ptr<const talvo::Property<std::optional<JoinMode>>> currentJoinMode() const override
    {
        return _joinMode;
    }
    std::shared_ptr<const talvo::Property<std::optional<MeetingStartSource>>> startSource() const override
    {
        return _startSource;
    }
    std::shared_ptr<const talvo::Property<bool>> moderatorPresent() const override
    {
        return _moderatorPresent;
    }
    std::shared_ptr<const talvo::Property<bool>> escalationInProgress() const override { return _escalating; }

    void setMeetingContainerDelegate(std::weak_ptr<MeetingContainerDelegate> delegate) override
    {
        _delegate = std::move(delegate);
    }
    const MeetingJoinManagerEvents& events() const override { return _events; }

    void join(JoinInformation information, std::function<void()> completion) override;
    void leave() override;
    void leave(const std::shared_ptr<MeetingSessionProtocol>& session,
               std::optional<int> kickOutDelaySeconds) override;
    void changeJoinMode(ClientJoinMode mode) override;
    void escalateToModerator(const std::string& passcode, std::function<void()> onSucceed,
                             std::function<void(std::optional<MeetingJoinFailureReason>)> onFail) override;
    void escalateToModeratorWithUserToken(
        std::function<void()> onSucceed,
        std::function<void(std::optional<MeetingJoinFailureReason>)> onFail) override;
    void addJoinHoldCondition(std::shared_ptr<const talvo::Property<bool>> condition) override;
    void removeJoinHoldCondition(const std::shared_ptr<const talvo::Property<bool>>& condition) override;

    static JoinMode joinModeFor(ClientJoinMode mode);
    // Lets the current meeting go at once, without reporting a state: the client object's end. A
    // meeting container keeps the app container alive, so a running meeting would otherwise outlive
    // the client object.
    void tearDown();
    // The concrete session, for the core's own use and tests.
    std::shared_ptr<MeetingSession> meetingSession() const { return _meetingSession; }

private:
    explicit MeetingJoinManager(Dependencies dependencies);
    void succeed(std::shared_ptr<simservice::SimMeetingSession> live, const JoinInformation& information,
                 std::function<void()> completion);
    void fail(MeetingJoinFailureReason reason);
    void enterWhenNotHeld();
    bool held() const;
    void watchHoldConditions();
    void unwatchHoldConditions();
    void sessionEnded();
    void escalate(bool withToken, const std::string& passcode, std::function<void()> onSucceed,
                  std::function<void(std::optional<MeetingJoinFailureReason>)> onFail);

    Dependencies _dependencies;
    std::weak_ptr<MeetingContainerDelegate> _delegate;
    MeetingJoinManagerEvents _events;
    std::shared_ptr<talvo::StoredProperty<MeetingState>> _state;
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<MeetingSessionProtocol>>> _session;
    std::shared_ptr<talvo::StoredProperty<std::optional<JoinMode>>> _joinMode;
    std::shared_ptr<talvo::StoredProperty<std::optional<MeetingStartSource>>> _startSource;
    std::shared_ptr<talvo::ConnectableProperty<bool>> _moderatorPresent;
    std::shared_ptr<talvo::StoredProperty<bool>> _escalating;
    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<MeetingSession> _meetingSession;
    std::vector<std::shared_ptr<const talvo::Property<bool>>> _holdConditions;
    // Increases with every join and leave, so that a late answer to an abandoned join is recognised.
    int _generation = 0;
    bool _waitingForHold = false;
    // The watch on the current session's join mode, ended with the session.
    talvo::Lifetime _sessionLifetime;
    // The watches on the hold conditions while a join waits for them.
    talvo::Lifetime _holdLifetime;
};

} // namespace clientcore
