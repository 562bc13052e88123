/*
 * Stands in for the meeting core by holding state that a test sets and by writing down requests
 * instead of acting on them. `FakeMeetingJoinManager` hands out read-only views of its stored
 * properties, so code that keeps one sees the values set later. Joining, leaving, changing the
 * mode or escalating moves none of that state: each leaves a record, and the test then sets the
 * properties, runs the kept callbacks or fires `joinEvents`. A `FakeMeetingSession` becomes the
 * current one once the test puts it into the manager's `session` property.
 */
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

// The property's type is exactly the argument's type, so callers spell it out:
// `stored(std::string("x"))` gives a string property, while `stored("x")` would deduce `const
// char*` and not fit a string member. Empty optionals and null pointers are passed as typed values
// for the same reason.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// The meeting core's join manager: a meeting state, a current session and a current meeting container,
// all set by the test, its events fired by the test; joins, join-mode changes, escalations and hold
// conditions are recorded for the test to answer or read, leaves are counted and recorded with the
// session and the delay they name.
class FakeMeetingJoinManager final : public clientcore::MeetingJoinManagerProtocol {
public:
    // Tests change the value inside the property, not this pointer. Code that already took the
    // property from `meetingState()` would go on watching the old one if the pointer were
    // replaced.
    std::shared_ptr<talvo::StoredProperty<clientcore::MeetingState>> state =
        stored(clientcore::MeetingState::idle);
    // Holds a null session until the test sets one. It moves independently of `state`, so a test
    // that wants a running meeting sets both.
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::MeetingSessionProtocol>>> session =
        stored(std::shared_ptr<clientcore::MeetingSessionProtocol>());
    // Kept apart from the session's own `meetingContainer`. Nothing copies one to the other, so a
    // test whose code reads both must assign the same container twice.
    std::shared_ptr<basecore::Container> container;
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
        return joinMode;
    }
    std::shared_ptr<const talvo::Property<std::optional<clientcore::MeetingStartSource>>>
    startSource() const override
    {
        return source;
    }
    std::shared_ptr<const talvo::Property<bool>> moderatorPresent() const override { return moderator; }
    std::shared_ptr<const talvo::Property<bool>> escalationInProgress() const override { return escalating; }
    // The delegate is dropped, so assigning `container` notifies nobody.
    void setMeetingContainerDelegate(std::weak_ptr<clientcore::MeetingContainerDelegate>) override {}
    const clientcore::MeetingJoinManagerEvents& events() const override { return joinEvents; }
    // The completion is kept, not run, and hold conditions are not consulted: a join is recorded
    // at once even while one is registered. A test finishes the join by calling
    // `joins.back().completion()`, and whatever the completion captured stays alive as long as its
    // record.
    void join(clientcore::JoinInformation information, std::function<void()> completion) override
    {
        joins.push_back({std::move(information), std::move(completion)});
    }
    void leave() override
    {
        ++leaves;
        // Null and no delay mark the plain overload. Both overloads feed the same count and list:
        // `leave()` followed by `leave(s, 5)` gives `leaves == 2` with the records {null, none}
        // and {s, 5}.
        leaveRequests.push_back({nullptr, std::nullopt});
    }
    void leave(const std::shared_ptr<clientcore::MeetingSessionProtocol>& leaving,
               std::optional<int> seconds) override
    {
        ++leaves;
        leaveRequests.push_back({leaving, seconds});
    }
    // Records the request without touching `joinMode`, so `currentJoinMode()` keeps its old answer
    // until the test calls `setJoinMode`.
    void changeJoinMode(clientcore::ClientJoinMode mode) override { joinModeChanges.push_back(mode); }
    void escalateToModerator(
        const std::string& passcode, std::function<void()> onSucceed,
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)> onFail) override
    {
        // `escalating` stays as the test left it. Neither callback runs until the test picks one
        // from the record, which lets it look at the screen while the answer is still pending.
        escalations.push_back({passcode, std::move(onSucceed), std::move(onFail)});
    }
    void escalateToModeratorWithUserToken(
        std::function<void()> onSucceed,
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)> onFail) override
    {
        // An absent passcode marks the user-token route, so it stays distinct from an escalation
        // with an empty passcode, which is stored as an empty string.
        escalations.push_back({std::nullopt, std::move(onSucceed), std::move(onFail)});
    }
    void addJoinHoldCondition(std::shared_ptr<const talvo::Property<bool>> condition) override
    {
        holdConditions.push_back(std::move(condition));
    }
    void removeJoinHoldCondition(const std::shared_ptr<const talvo::Property<bool>>& condition) override
    {
        // Compares pointers, not the properties' values, and erases every match: a condition added
        // twice is gone after one removal, and one that was never added changes nothing.
        std::erase(holdConditions, condition);
    }

    // The records below are filled by position in braces, so reordering their fields means
    // changing the `push_back` calls as well.
    struct Join {
        clientcore::JoinInformation information;
        std::function<void()> completion;
    };
    struct Leave {
        std::shared_ptr<clientcore::MeetingSessionProtocol> session;
        std::optional<int> seconds;
    };
    struct Escalation {
        std::optional<std::string> passcode;
        std::function<void()> onSucceed;
        std::function<void(std::optional<clientcore::MeetingJoinFailureReason>)> onFail;
    };
    std::vector<Join> joins;
    std::vector<Leave> leaveRequests;
    std::vector<clientcore::ClientJoinMode> joinModeChanges;
    std::vector<Escalation> escalations;
    std::vector<std::shared_ptr<const talvo::Property<bool>>> holdConditions;
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::JoinMode>>> joinMode =
        stored(std::optional<clientcore::JoinMode>());
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::MeetingStartSource>>> source =
        stored(std::optional<clientcore::MeetingStartSource>());
    std::shared_ptr<talvo::StoredProperty<bool>> moderator = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> escalating = stored(false);

    // Passing `std::nullopt` takes the mode back to its initial, absent value.
    void setJoinMode(std::optional<clientcore::JoinMode> mode) { joinMode->setValue(mode); }
};

// One meeting session whose every answer the test sets: its container, ID, moderator flag, scheduled
// meeting, features, phone data and attributes, and what the meeting-scoped services read of it. By
// default no moderator, no features, nothing muted, and the protocol's own answers for the cluster,
// the download host, the meeting token and the gateway.
class FakeMeetingSession final : public clientcore::MeetingSessionProtocol {
public:
    std::shared_ptr<basecore::Container> meetingContainer;
    std::string id = "123456789";
    std::shared_ptr<const api::ScheduledMeeting> scheduled;
    // Both `selfIsModerator()` and `isModerator()` answer from it.
    std::shared_ptr<talvo::StoredProperty<bool>> moderator = stored(false);
    std::optional<std::string> meetingGuid;
    std::optional<std::string> participantGuid;
    foundation::WallTime startedAt{};
    clientcore::MeetingFeatures meetingFeatures{};
    clientcore::PhoneContactInfo phone{};
    clientcore::AttributeInfo attributes{};
    std::string title;
    std::optional<std::string> joinLink;
    std::optional<basecore::Cluster> clusterValue;
    std::optional<std::string> downloadHost;
    // Absent: no token, named after this meeting.
    std::optional<api::MeetingToken> token;
    std::optional<foundation::URL> gateway;
    bool zivuvo = false;
    bool confirmLeaving = false;
    bool muteAudio = false;
    bool muteVideo = false;

    // Most answers are plain fields read at the time of the call. Changing one announces nothing,
    // so the test sets it before the code under test reads it; the moderator flag is the
    // exception, being a property.
    std::shared_ptr<basecore::Container> container() const override { return meetingContainer; }
    std::string meetingID() const override { return id; }
    std::optional<std::string> meetingGUID() const override { return meetingGuid; }
    std::optional<std::string> participantGUID() const override { return participantGuid; }
    foundation::WallTime timestamp() const override { return startedAt; }
    bool selfIsModerator() const override { return moderator->value(); }
    std::shared_ptr<const talvo::Property<bool>> isModerator() const override { return moderator; }
    std::shared_ptr<const api::ScheduledMeeting> scheduledMeeting() const override { return scheduled; }
    // This and the next two hand out references to the fields, so later edits by the test show
    // through them, and they are valid only as long as the session lives.
    const clientcore::MeetingFeatures& features() const override { return meetingFeatures; }
    const clientcore::PhoneContactInfo& phoneContactInfo() const override { return phone; }
    const clientcore::AttributeInfo& attributeInfo() const override { return attributes; }
    std::string meetingTitle() const override { return title; }
    std::optional<std::string> meetingJoinLink() const override { return joinLink; }
    std::optional<basecore::Cluster> cluster() const override { return clusterValue; }
    std::optional<std::string> softwareDownloadHost() const override { return downloadHost; }
    api::MeetingToken meetingToken() const override
    {
        // The fallback is built from `id` at each call: with the default ID it is {none,
        // "123456789"}, and after the test changes `id` it names the new one. A token set by the
        // test is returned as it is, even if it names another meeting.
        return token.value_or(api::MeetingToken{std::nullopt, id});
    }
    std::optional<foundation::URL> socialMediaGatewayBaseURL() const override { return gateway; }
    bool useZivuvoViews() const override { return zivuvo; }
    bool confirmBeforeLeaving() const override { return confirmLeaving; }
    bool muteAudioByDefault() const override { return muteAudio; }
    bool muteVideoByDefault() const override { return muteVideo; }
};

} // namespace apptest
