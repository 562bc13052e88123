#include "frameworks/common/RecentMeetingManager.h"

#include "frameworks/common/PersistedRecentMeetingManager.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

#include <algorithm>
#include <chrono>

namespace common {

namespace {

std::string digitsOf(const std::string& meetingID)
{
    std::string digits;
    for (char c : meetingID) {
        if (c != ' ' && c != '-')
            digits += c;
    }
    return digits;
}

} // namespace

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
}

void RecentMeetingManager::addRecentMeeting(const std::string& meetingID, const std::string& passcode,
                                            const std::optional<basecore::Cluster>& cluster,
                                            const std::string& title)
{
    if (digitsOf(meetingID).empty()) {
        LOG_WARNING("A recent meeting without a meeting ID is not recorded");
        return;
    }
    RecentMeeting meeting{title, meetingID, passcode,
                          cluster ? std::optional<std::string>(cluster->webURL().absoluteString())
                                  : std::nullopt,
                          // Kept to the millisecond, as saved, so that a reread list equals this one.
                          std::chrono::duration_cast<std::chrono::milliseconds>(foundation::wallClockNow())};
    auto meetings = _recentMeetings->value();
    meetings.erase(std::remove_if(meetings.begin(), meetings.end(),
                                  [&](const RecentMeeting& existing) {
                                      return digitsOf(existing.meetingID) == digitsOf(meetingID) &&
                                             existing.clusterWebURL == meeting.clusterWebURL;
                                  }),
                   meetings.end());
    meetings.push_back(std::move(meeting));
    if (meetings.size() > kMaximumCount)
        meetings.erase(meetings.begin(),
                       meetings.begin() + static_cast<long>(meetings.size() - kMaximumCount));
    store(std::move(meetings));
}

void RecentMeetingManager::resetMeetings()
{
    store({});
}

void RecentMeetingManager::store(std::vector<RecentMeeting> meetings)
{
    _persistence->saveRecentMeetings(meetings);
    _recentMeetings->setValue(std::move(meetings));
    _interApp->post(InterAppMessage::recentMeetingsChanged);
}

} // namespace common
