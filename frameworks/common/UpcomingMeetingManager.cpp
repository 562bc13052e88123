/*
 * Keeps one list of upcoming meetings, gathered from the service's schedule and the connected
 * calendar. An update asks the sources that apply, waits until each has answered, then saves,
 * publishes and announces the merged list in finishUpdate. A generation number ties an answer to
 * its update, so one overtaken by a newer update or a reset is dropped. Pause conditions hold an
 * update back as a single flag, which pauseChanged redeems. Objects must be owned by a shared_ptr
 * and made through create, which sets up the subscriptions, because the callbacks hold weak
 * pointers.
 */
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/common/CalendarMeetingManagers.h"

#include "frameworks/common/BraskMeetingManager.h"
#include "frameworks/common/CalendarAuthManager.h"
#include "frameworks/common/OutlookMeetingManagerV2.h"
#include "frameworks/common/PersistedUpcomingMeetingManager.h"

#include "frameworks/basecore/UserSessionProtocol.h"

#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Timer.h"

#include <algorithm>
#include <utility>

namespace common {

namespace {

// The list the other program saved, which holds no passcodes, with those this program already had for
// the same meetings (the same ID and start).
std::vector<UpcomingMeeting> withPasscodesOf(const std::vector<UpcomingMeeting>& held,
                                             std::vector<UpcomingMeeting> saved)
{
    for (auto& meeting : saved) {
        if (meeting.passcode)
            continue;
        // Both values must match: the same ID at another start is another occurrence and lends no
        // passcode. If nothing matches, the meeting stays without one until an update brings it.
        auto same = std::find_if(held.begin(), held.end(), [&](const UpcomingMeeting& other) {
            return other.meetingID == meeting.meetingID && other.startDate == meeting.startDate;
        });
        if (same != held.end())
            meeting.passcode = same->passcode;
    }
    return saved;
}

} // namespace

std::shared_ptr<UpcomingMeetingManager> UpcomingMeetingManager::create(
    std::shared_ptr<BraskMeetingManagerProtocol> braskMeetingManager,
    std::shared_ptr<GoogleMeetingManagerProtocol> googleMeetingManager,
    std::shared_ptr<O365MeetingManagerProtocol> o365MeetingManager,
    std::shared_ptr<basecore::UserSessionProtocol> userSession,
    std::shared_ptr<PersistedUpcomingMeetingManagerProtocol> persistence,
    std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
    std::shared_ptr<OutlookMeetingManagerV2Protocol> outlookMeetingManager,
    std::shared_ptr<CalendarAuthManagerProtocol> calendarAuthManager)
{
    // The subscriptions are made here and not in the constructor, where no shared_ptr owns the
    // object yet and a weak pointer to it can't be had.
    auto manager = std::make_shared<UpcomingMeetingManager>(
        std::move(braskMeetingManager), std::move(googleMeetingManager), std::move(o365MeetingManager),
        std::move(userSession), std::move(persistence), std::move(interAppCommunicationManager),
        std::move(outlookMeetingManager), std::move(calendarAuthManager));
    std::weak_ptr<UpcomingMeetingManager> weak = manager;
    // A change of sign-in or of calendar makes the list stale: load it again.
    bool first = true;
    manager->_updater.keepUpToDate(
        {manager->_userSession->signedIn(), manager->_calendarAuth->connectedService()},
        [weak, first]() mutable {
            // The first call is swallowed, so creating the manager fetches nothing; the first
            // fetch is left to startUpdating or to a later change.
            if (std::exchange(first, false))
                return;
            if (auto self = weak.lock())
                self->updateMeetings();
        });
    // The other program has saved a new list, so it is read from storage rather than fetched.
    // Nothing is posted in return, which keeps the two programs from answering each other
    // endlessly.
    manager->_observation =
        manager->_interApp->observe(InterAppMessage::upcomingMeetingsChanged, [weak](const auto&) {
            if (auto self = weak.lock())
                self->_meetings->setValue(
                    withPasscodesOf(self->_meetings->value(), self->_persistence->loadUpcomingMeetings()));
        });
    return manager;
}

UpcomingMeetingManager::UpcomingMeetingManager(
    std::shared_ptr<BraskMeetingManagerProtocol> braskMeetingManager,
    std::shared_ptr<GoogleMeetingManagerProtocol> googleMeetingManager,
    std::shared_ptr<O365MeetingManagerProtocol> o365MeetingManager,
    std::shared_ptr<basecore::UserSessionProtocol> userSession,
    std::shared_ptr<PersistedUpcomingMeetingManagerProtocol> persistence,
    std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager,
    std::shared_ptr<OutlookMeetingManagerV2Protocol> outlookMeetingManager,
    std::shared_ptr<CalendarAuthManagerProtocol> calendarAuthManager)
    : _brask(std::move(braskMeetingManager))
    , _google(std::move(googleMeetingManager))
    , _o365(std::move(o365MeetingManager))
    , _userSession(std::move(userSession))
    , _persistence(std::move(persistence))
    , _interApp(std::move(interAppCommunicationManager))
    , _outlook(std::move(outlookMeetingManager))
    , _calendarAuth(std::move(calendarAuthManager))
    , _isUpdating(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    foundation::precondition(_brask && _google && _o365 && _userSession && _persistence && _interApp &&
                                 _outlook && _calendarAuth,
                             "UpcomingMeetingManager: every collaborator is required");
    // The saved list is shown at once, before any source has been asked. This must follow the
    // check above, which makes sure that there is a persistence to ask.
    _meetings = std::make_shared<talvo::StoredProperty<std::vector<UpcomingMeeting>>>(
        _persistence->loadUpcomingMeetings());
    // A static local runs its initializer once per process, so further managers don't register the
    // class again.
    static const bool reflected = foundation::reflectClass(
        "UpcomingMeetingManager",
        foundation::StoredProperties<UpcomingMeetingManager>()
            .add("meetings", &UpcomingMeetingManager::_meetings)
            .add("isUpdating", &UpcomingMeetingManager::_isUpdating)
            .add("updateDeferred", &UpcomingMeetingManager::_updateDeferred)
            .add("generation", &UpcomingMeetingManager::_generation)
            .add("updatesPeriodically", &UpcomingMeetingManager::_updatesPeriodically)
            .add("started", &UpcomingMeetingManager::_started));
    (void)reflected;
}

UpcomingMeetingManager::~UpcomingMeetingManager()
{
    if (_timer)
        _timer->invalidate();
}

void UpcomingMeetingManager::startUpdating()
{
    // A second call does nothing, so there is at most one timer.
    if (std::exchange(_started, true))
        return;
    // The setting is read only here; changing it after the first start neither adds nor stops the
    // timer.
    if (_updatesPeriodically) {
        std::weak_ptr<UpcomingMeetingManager> weak = weak_from_this();
        _timer = foundation::Timer::scheduledTimer(kUpdateInterval, true, [weak](foundation::Timer&) {
            if (auto self = weak.lock())
                self->updateMeetings();
        });
    }
    updateMeetings();
}

void UpcomingMeetingManager::announceChange()
{
    // With no check set, the message is always posted.
    if (!_applicationRunning || _applicationRunning())
        _interApp->post(InterAppMessage::upcomingMeetingsChanged);
}

bool UpcomingMeetingManager::isPaused() const
{
    // With no conditions the result is false, so updates run freely.
    return std::any_of(_pauseConditions.begin(), _pauseConditions.end(),
                       [](const auto& entry) { return entry.first->value(); });
}

void UpcomingMeetingManager::addPauseCondition(std::shared_ptr<const talvo::Property<bool>> condition)
{
    foundation::precondition(condition != nullptr, "UpcomingMeetingManager: a pause condition is a property");
    std::weak_ptr<UpcomingMeetingManager> weak = weak_from_this();
    // A condition that is already true doesn't stop an update under way; it only holds back later
    // ones.
    auto& [property, lifetime] = _pauseConditions.emplace_back(std::move(condition), talvo::Lifetime());
    property->onChange(lifetime, [weak] {
        if (auto self = weak.lock())
            self->pauseChanged();
    });
}

void UpcomingMeetingManager::removePauseCondition(
    const std::shared_ptr<const talvo::Property<bool>>& condition)
{
    for (auto entry = _pauseConditions.begin(); entry != _pauseConditions.end(); ++entry) {
        if (entry->first == condition) {
            // Erasing invalidates the iterator, so the loop must end here. One entry goes per
            // call: a condition added twice has to be removed twice.
            _pauseConditions.erase(entry);
            break;
        }
    }
    // The removed condition may have been the last true one, in which case the waiting update runs
    // now.
    pauseChanged();
}

void UpcomingMeetingManager::pauseChanged()
{
    if (_updateDeferred && !isPaused()) {
        // The flag is a yes or no, not a count: three requests during a pause give one update
        // afterwards.
        _updateDeferred = false;
        runUpdate();
    }
}

void UpcomingMeetingManager::updateMeetings()
{
    if (isPaused()) {
        _updateDeferred = true;
        return;
    }
    runUpdate();
}

void UpcomingMeetingManager::runUpdate()
{
    // Starting an update makes any running one stale. If update 4 is still waiting when 5 starts,
    // the answer for 4 finds _generation at 5 and is ignored.
    int generation = ++_generation;
    _updateStarted = foundation::monotonicNow();
    _isUpdating->setValue(true);

    std::vector<UpcomingMeetingSourceProtocol*> sources;
    if (_userSession->signedIn()->value())
        sources.push_back(_brask.get());
    switch (_calendarAuth->connectedService()->value()) {
    case CalendarService::GoogleCalendar:
        sources.push_back(_google.get());
        break;
    case CalendarService::MicrosoftOffice365:
        sources.push_back(_o365.get());
        break;
    case CalendarService::MicrosoftOutlook:
        sources.push_back(_outlook.get());
        break;
    case CalendarService::none:
        break;
    }
    // No callback would ever come without a source, so the update is finished directly. It counts
    // as complete, which empties the list after sign-out with no calendar connected.
    if (sources.empty()) {
        finishUpdate(generation, {}, true);
        return;
    }

    struct Collected {
        std::size_t waiting = 0;
        bool complete = true;
        std::vector<UpcomingMeeting> meetings;
    };
    auto collected = std::make_shared<Collected>();
    // The full count is set before the first request, so an early answer can't end the update.
    // With two sources the first answer takes it from 2 to 1 and waits, the second to 0 and
    // finishes. The plain counter relies on each source calling exactly one handler on the main
    // thread.
    collected->waiting = sources.size();
    std::weak_ptr<UpcomingMeetingManager> weak = weak_from_this();
    auto oneDone = [weak, generation, collected] {
        if (--collected->waiting > 0)
            return;
        if (auto self = weak.lock())
            self->finishUpdate(generation, std::move(collected->meetings), collected->complete);
    };
    for (auto* source : sources) {
        source->fetchUpcomingMeetings(
            [collected, oneDone](std::vector<UpcomingMeeting> meetings) {
                // Meetings are joined in the order in which the sources answer.
                collected->meetings.insert(collected->meetings.end(), meetings.begin(), meetings.end());
                oneDone();
            },
            [collected, oneDone] {
                // One failure marks the whole update incomplete, yet the count still goes down, or
                // the update would never end.
                collected->complete = false;
                oneDone();
            });
    }
}

void UpcomingMeetingManager::finishUpdate(int generation, std::vector<UpcomingMeeting> meetings,
                                          bool complete)
{
    // A later update replaced this one: its answer is stale.
    if (generation != _generation)
        return;
    auto duration = std::chrono::duration<double>(foundation::monotonicNow() - _updateStarted).count();
    // Failed updates are timed too, replaced ones are not. The limit itself doesn't count as slow:
    // 10 seconds pass silently, 10.5 trigger the event.
    if (duration > kSlowThreshold)
        _events.updatingMeetingsDurationExceededSlowThreshold.trigger();
    // A source that failed keeps the meetings as they were rather than showing a list with holes.
    if (complete) {
        // Saving comes before announcing, because the other program reads the saved list when the
        // message arrives. It also comes before the move below, which gives the list away.
        _persistence->saveUpcomingMeetings(meetings);
        if (_meetings->setValue(std::move(meetings)))
            announceChange();
    }
    _isUpdating->setValue(false);
}

void UpcomingMeetingManager::resetMeetings()
{
    // An update still under way would otherwise refill the list after the reset. Its answer is now
    // dropped before it can clear _isUpdating, so that is done here.
    ++_generation;
    _persistence->saveUpcomingMeetings({});
    _meetings->setValue({});
    _isUpdating->setValue(false);
    announceChange();
}

} // namespace common
