#include "frameworks/common/RecentMeetingManager.h"

#include "frameworks/common/PersistedRecentMeetingManager.h"

#include "frameworks/basecore/UserSessionProtocol.h"

#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

#include <algorithm>
#include <chrono>

namespace common {

std::shared_ptr<RecentMeetingManager> RecentMeetingManager::create(
    std::shared_ptr<PersistedRecentMeetingManagerProtocol> persistence,
    std::shared_ptr<basecore::UserSessionProtocol> userSession,
    std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager)
{
    auto manager = std::make_shared<RecentMeetingManager>(std::move(persistence), std::move(userSession),
                                                          std::move(interAppCommunicationManager));
    std::weak_ptr<RecentMeetingManager> weak = manager;
    manager->_observation =
        manager->_interApp->observe(InterAppMessage::recentMeetingsChanged, [weak](const auto&) {
            // The other program saved a new list: read it rather than trust the message.
            if (auto self = weak.lock())
                self->_recentMeetings->setValue(self->_persistence->loadRecentMeetings());
        });
    // A signed-in user's passcodes go with the session; the meetings stay in the list, and joining one
    // asks for its passcode again.
    if (auto& session = manager->_userSession) {
        std::weak_ptr<const talvo::Property<bool>> weakSignedIn = session->signedIn();
        session->signedIn()->onChange(manager->_lifetime, [weak, weakSignedIn] {
            auto self = weak.lock();
            auto signedIn = weakSignedIn.lock();
            if (self && signedIn && !signedIn->value())
                self->forgetPasscodes(self->_recentMeetings->value(), {});
        });
    }
    return manager;
}

RecentMeetingManager::RecentMeetingManager(
    std::shared_ptr<PersistedRecentMeetingManagerProtocol> persistence,
    std::shared_ptr<basecore::UserSessionProtocol> userSession,
    std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager)
    : _persistence(std::move(persistence))
    , _userSession(std::move(userSession))
    , _interApp(std::move(interAppCommunicationManager))
{
    foundation::precondition(_persistence && _interApp,
                             "RecentMeetingManager: persistence and inter-app manager");
    _recentMeetings = std::make_shared<talvo::StoredProperty<std::vector<RecentMeeting>>>(
        _persistence->loadRecentMeetings());
    static const bool reflected = foundation::reflectClass(
        "RecentMeetingManager", foundation::StoredProperties<RecentMeetingManager>().add(
                                    "recentMeetings", &RecentMeetingManager::_recentMeetings));
    (void)reflected;
}

void RecentMeetingManager::addRecentMeeting(const std::string& meetingID, const std::string& passcode,
                                            const std::optional<basecore::Cluster>& cluster,
                                            const std::string& title)
{
    if (meetingIDDigits(meetingID).empty()) {
        LOG_WARNING("A recent meeting without a meeting ID is not recorded");
        return;
    }
    RecentMeeting meeting{title, meetingID,
                          cluster ? std::optional<std::string>(cluster->webURL().absoluteString())
                                  : std::nullopt,
                          // Kept to the millisecond, as saved, so that a reread list equals this one.
                          std::chrono::duration_cast<std::chrono::milliseconds>(foundation::wallClockNow())};
    auto meetings = _recentMeetings->value();
    std::vector<RecentMeeting> gone;
    meetings.erase(std::remove_if(meetings.begin(), meetings.end(),
                                  [&](const RecentMeeting& existing) {
                                      return meetingIDDigits(existing.meetingID) ==
                                                 meetingIDDigits(meetingID) &&
                                             existing.clusterWebURL == meeting.clusterWebURL;
                                  }),
                   meetings.end());
    meetings.push_back(std::move(meeting));
    if (meetings.size() > kMaximumCount) {
        const auto dropped = meetings.begin() + static_cast<long>(meetings.size() - kMaximumCount);
        gone.assign(meetings.begin(), dropped);
        meetings.erase(meetings.begin(), dropped);
    }
    // One passcode per meeting ID: the one just given is the one to join with, on either cluster.
    _persistence->savePasscode(meetingID, passcode);
    forgetPasscodes(gone, meetings);
    store(std::move(meetings));
}

std::optional<std::string> RecentMeetingManager::passcode(const RecentMeeting& meeting) const
{
    return _persistence->loadPasscode(meeting.meetingID);
}

void RecentMeetingManager::resetMeetings()
{
    forgetPasscodes(_recentMeetings->value(), {});
    store({});
}

void RecentMeetingManager::forgetPasscodes(const std::vector<RecentMeeting>& gone,
                                           const std::vector<RecentMeeting>& kept)
{
    for (const auto& meeting : gone) {
        const auto digits = meetingIDDigits(meeting.meetingID);
        const bool stillListed = std::any_of(kept.begin(), kept.end(), [&](const RecentMeeting& other) {
            return meetingIDDigits(other.meetingID) == digits;
        });
        if (!stillListed)
            _persistence->removePasscode(meeting.meetingID);
    }
}

void RecentMeetingManager::store(std::vector<RecentMeeting> meetings)
{
    _persistence->saveRecentMeetings(meetings);
    _recentMeetings->setValue(std::move(meetings));
    _interApp->post(InterAppMessage::recentMeetingsChanged);
}

} // namespace common
