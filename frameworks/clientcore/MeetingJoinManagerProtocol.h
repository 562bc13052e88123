#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/clientcore/JoinInformation.h"
#include "frameworks/clientcore/JoinMode.h"
#include "frameworks/clientcore/MeetingStartSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}
namespace talvo {
template <typename T> class Property;
}

namespace clientcore {

class MeetingSessionProtocol;

class MeetingJoinManagerEvents final {
public:
    // A join is about to be sent, with what was asked; between meeting states 1 and 2.
    basecore::EventWithMetadata<JoinInformation> beforeJoining;
    // The join failed (the only way failures are reported); the state goes back to idle right after.
    basecore::EventWithMetadata<MeetingJoinFailureReason> joinFailed;
    // A meeting has started (the state reached `inMeeting`).
    basecore::Event meetingStarted;
};

// The app's hook into every new meeting container.
class MeetingContainerDelegate {
public:
    virtual ~MeetingContainerDelegate() = default;
    // Called once per meeting session, on the main thread, with a new child of the app container in
    // which the core's meeting-scope services are already registered; before anything resolves from
    // it and before the join's completion. The core owns the container and releases it when the
    // session ends.
    virtual void configureMeetingContainer(const std::shared_ptr<basecore::Container>& container) = 0;
};

// Joins and leaves meetings. Everything runs and reports on the main thread.
//
// The order of a join, which the app relies on:
//   state `preparingJoin`; `beforeJoining`; state `joining`; then
//   on success: the session and its container become current (the container filled through the
//     delegate first), the completion runs, the state becomes `inMeeting` (held short of it while a
//     hold condition is true);
//   on failure: `joinFailed`, then state `idle`.
// A session that ends before the meeting was entered (left while held) goes `leaving`, then
// `joinFailed` with `cancelled`, then `idle`.
class MeetingJoinManagerProtocol {
public:
    virtual ~MeetingJoinManagerProtocol() = default;

    virtual std::shared_ptr<const talvo::Property<MeetingState>> meetingState() const = 0;
    // Present once a join has succeeded, until the session ends.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<MeetingSessionProtocol>>>
    currentMeetingSession() const = 0;
    virtual std::shared_ptr<basecore::Container> currentMeetingContainer() const = 0;
    // The join mode of the current or pending join; absent outside a meeting.
    virtual std::shared_ptr<const talvo::Property<std::optional<JoinMode>>> currentJoinMode() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<MeetingStartSource>>> startSource() const = 0;
    // True while a moderator (the local participant included) is in the meeting; its change from
    // false to true is the moment a participant who waited for the moderator needs no further delay.
    virtual std::shared_ptr<const talvo::Property<bool>> moderatorPresent() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> escalationInProgress() const = 0;

    virtual void setMeetingContainerDelegate(std::weak_ptr<MeetingContainerDelegate> delegate) = 0;
    virtual const MeetingJoinManagerEvents& events() const = 0;

    // Starts a join. `completion` runs once, after success. A join asked for while another meeting or
    // join is running is a caller's mistake: it is logged and ignored, and the running one goes on.
    virtual void join(JoinInformation information, std::function<void()> completion) = 0;
    // Leaves the current meeting, or abandons the join in progress.
    virtual void leave() = 0;
    // Leaves `session`. No delay: the meeting goes on without us. 0: ends it for everyone now; n > 0:
    // ends it for everyone n seconds from now. Ending needs moderator rights; without them the local
    // participant just leaves and a warning is logged.
    virtual void leave(const std::shared_ptr<MeetingSessionProtocol>& session,
                       std::optional<int> kickOutDelaySeconds) = 0;
    // Changes the join mode of the join in progress or of the meeting.
    virtual void changeJoinMode(ClientJoinMode mode) = 0;

    // Moderator rights: exactly one of the completions runs, later, on the main thread.
    virtual void escalateToModerator(const std::string& passcode, std::function<void()> onSucceed,
                                     std::function<void(std::optional<MeetingJoinFailureReason>)> onFail) = 0;
    virtual void
    escalateToModeratorWithUserToken(std::function<void()> onSucceed,
                                     std::function<void(std::optional<MeetingJoinFailureReason>)> onFail) = 0;

    // Hold conditions: while any registered condition is true, a successful join waits short of
    // `inMeeting`. Withdrawn by identity; withdrawing an unknown one does nothing.
    virtual void addJoinHoldCondition(std::shared_ptr<const talvo::Property<bool>> condition) = 0;
    virtual void removeJoinHoldCondition(const std::shared_ptr<const talvo::Property<bool>>& condition) = 0;
};

} // namespace clientcore
