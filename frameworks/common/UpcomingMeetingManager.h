#pragma once

#include "frameworks/common/InterAppCommunicationManager.h"
#include "frameworks/common/UpcomingMeeting.h"
#include "frameworks/talvo/Lifetime.h"

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include "platform/foundation/Time.h"

#include <functional>
#include <memory>
#include <vector>

namespace basecore {
class UserSessionProtocol;
}
namespace foundation {
class Timer;
}

namespace common {

class BraskMeetingManagerProtocol;
class CalendarAuthManagerProtocol;
class GoogleMeetingManagerProtocol;
class O365MeetingManagerProtocol;
class OutlookMeetingManagerV2Protocol;
class PersistedUpcomingMeetingManagerProtocol;

class UpcomingMeetingManagerEvents {
public:
    // An update took longer than the slow threshold.
    basecore::Event updatingMeetingsDurationExceededSlowThreshold;
};

// The upcoming meetings from the service's schedule (while signed in) and the connected calendar,
// merged and replaced on each update, kept between runs and shared with the other program.
class UpcomingMeetingManagerProtocol {
public:
    virtual ~UpcomingMeetingManagerProtocol() = default;
    virtual const UpcomingMeetingManagerEvents& events() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::vector<UpcomingMeeting>>> meetings() const = 0;
    // True while an update runs; false once it ends, however it ends.
    virtual std::shared_ptr<const talvo::Property<bool>> isUpdating() const = 0;
    // The first update, then one every update interval.
    virtual void startUpdating() = 0;
    // An update now; while any pause condition is true it waits until none is.
    virtual void updateMeetings() = 0;
    virtual void addPauseCondition(std::shared_ptr<const talvo::Property<bool>> condition) = 0;
    virtual void removePauseCondition(const std::shared_ptr<const talvo::Property<bool>>& condition) = 0;
    virtual void resetMeetings() = 0;
};

class UpcomingMeetingManager final : public UpcomingMeetingManagerProtocol,
                                     public std::enable_shared_from_this<UpcomingMeetingManager> {
public:
    static constexpr foundation::TimeInterval kUpdateInterval = 60;
    static constexpr foundation::TimeInterval kSlowThreshold = 10;

    static std::shared_ptr<UpcomingMeetingManager>
    create(std::shared_ptr<BraskMeetingManagerProtocol> braskMeetingManager,
           std::shared_ptr<GoogleMeetingManagerProtocol> googleMeetingManager,
           std::shared_ptr<O365MeetingManagerProtocol> o365MeetingManager,
           std::shared_ptr<basecore::UserSessionProtocol> userSession,
           std::shared_ptr<PersistedUpcomingMeetingManagerProtocol> persistence,
           std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
           std::shared_ptr<OutlookMeetingManagerV2Protocol> outlookMeetingManager,
           std::shared_ptr<CalendarAuthManagerProtocol> calendarAuthManager);

    UpcomingMeetingManager(std::shared_ptr<BraskMeetingManagerProtocol> braskMeetingManager,
                           std::shared_ptr<GoogleMeetingManagerProtocol> googleMeetingManager,
                           std::shared_ptr<O365MeetingManagerProtocol> o365MeetingManager,
                           std::shared_ptr<basecore::UserSessionProtocol> userSession,
                           std::shared_ptr<PersistedUpcomingMeetingManagerProtocol> persistence,
                           std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
                           std::shared_ptr<OutlookMeetingManagerV2Protocol> outlookMeetingManager,
                           std::shared_ptr<CalendarAuthManagerProtocol> calendarAuthManager);
    ~UpcomingMeetingManager() override;

    const UpcomingMeetingManagerEvents& events() const override { return _events; }
    std::shared_ptr<const talvo::Property<std::vector<UpcomingMeeting>>> meetings() const override
    {
        return _meetings;
    }
    std::shared_ptr<const talvo::Property<bool>> isUpdating() const override { return _isUpdating; }
    void startUpdating() override;
    void updateMeetings() override;
    void addPauseCondition(std::shared_ptr<const talvo::Property<bool>> condition) override;
    void removePauseCondition(const std::shared_ptr<const talvo::Property<bool>>& condition) override;
    void resetMeetings() override;

    // Asked, whenever this manager has news for the other program, whether the application runs: a
    // changed list is announced to it only then. Without a check (the application itself) every
    // change is announced.
    void setApplicationRunningCheck(std::function<bool()> check) { _applicationRunning = std::move(check); }
    // Whether `startUpdating` also updates every update interval (the default). A program that refreshes
    // on a timer of its own (the menu-bar helper) turns it off before starting.
    void setUpdatesPeriodically(bool periodically) { _updatesPeriodically = periodically; }
    bool updatesPeriodically() const { return _updatesPeriodically; }

private:
    void announceChange();
    bool isPaused() const;
    void pauseChanged();
    void runUpdate();
    void finishUpdate(int generation, std::vector<UpcomingMeeting> meetings, bool complete);

    std::shared_ptr<BraskMeetingManagerProtocol> _brask;
    std::shared_ptr<GoogleMeetingManagerProtocol> _google;
    std::shared_ptr<O365MeetingManagerProtocol> _o365;
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<PersistedUpcomingMeetingManagerProtocol> _persistence;
    std::shared_ptr<InterAppCommunicationManagerProtocol> _interApp;
    std::shared_ptr<OutlookMeetingManagerV2Protocol> _outlook;
    std::shared_ptr<CalendarAuthManagerProtocol> _calendarAuth;
    UpcomingMeetingManagerEvents _events;
    std::shared_ptr<talvo::StoredProperty<std::vector<UpcomingMeeting>>> _meetings;
    std::shared_ptr<talvo::StoredProperty<bool>> _isUpdating;
    // Each condition with the lifetime of its subscription, which ends when it is removed.
    std::vector<std::pair<std::shared_ptr<const talvo::Property<bool>>, talvo::Lifetime>> _pauseConditions;
    bool _updateDeferred = false;
    int _generation = 0;
    foundation::MonotonicTime _updateStarted{};
    std::shared_ptr<foundation::Timer> _timer;
    std::function<bool()> _applicationRunning;
    bool _updatesPeriodically = true;
    bool _started = false;
    talvo::TalvoUpdater _updater;
    InterAppObservation _observation;
};

} // namespace common
