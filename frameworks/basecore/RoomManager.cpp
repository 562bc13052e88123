#include "frameworks/basecore/RoomManager.h"

#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace basecore {

namespace {
constexpr const char* kUserIDField = "userID";
constexpr const char* kMeetingIDField = "meetingID";
constexpr const char* kURLField = "personalMeetingURL";
} // namespace

std::shared_ptr<RoomManager>
RoomManager::create(std::shared_ptr<PersonalMeetingServiceProtocol> personalMeetingService,
                    std::shared_ptr<UserSessionProtocol> userSession,
                    std::shared_ptr<OutOfMeetingClusterProviderProtocol> clusterProvider,
                    std::shared_ptr<UserDefaultsProtocol> defaults)
{
    auto manager = std::make_shared<RoomManager>(std::move(personalMeetingService), std::move(userSession),
                                                 std::move(clusterProvider), std::move(defaults));
    manager->_updater.keepUpToDate({manager->_userSession->signedIn(), manager->_userSession->userID()},
                                   manager, &RoomManager::sessionChanged);
    return manager;
}

RoomManager::RoomManager(std::shared_ptr<PersonalMeetingServiceProtocol> personalMeetingService,
                         std::shared_ptr<UserSessionProtocol> userSession,
                         std::shared_ptr<OutOfMeetingClusterProviderProtocol> clusterProvider,
                         std::shared_ptr<UserDefaultsProtocol> defaults)
    : _service(std::move(personalMeetingService))
    , _userSession(std::move(userSession))
    , _clusterProvider(std::move(clusterProvider))
    , _defaults(std::move(defaults))
    , _meetingID(std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt))
    , _personalMeetingURL(std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt))
{
    foundation::precondition(_service && _userSession && _clusterProvider && _defaults,
                             "RoomManager needs its service, session, cluster provider and defaults");
    static const bool reflected = foundation::reflectClass(
        "RoomManager", foundation::StoredProperties<RoomManager>()
                           .add("meetingID", &RoomManager::_meetingID)
                           .add("personalMeetingURL", &RoomManager::_personalMeetingURL)
                           .add("loadedForUser", &RoomManager::_loadedForUser)
                           .add("generation", &RoomManager::_generation));
    (void)reflected;
}

void RoomManager::sessionChanged()
{
    const auto& userID = _userSession->userID()->value();
    if (!_userSession->signedIn()->value() || !userID) {
        if (_loadedForUser) {
            _defaults->removeObject(kRoomKey);
            clear();
        }
        _loadedForUser.reset();
        ++_generation;
        return;
    }
    if (_loadedForUser == userID)
        return;
    if (_loadedForUser)
        clear(); // another user's room
    _loadedForUser = userID;
    restoreRememberedRoom(*userID);
    reloadRoomInformation();
}

void RoomManager::reloadRoomInformation()
{
    if (!_loadedForUser)
        return;
    auto generation = ++_generation;
    std::weak_ptr<RoomManager> weakSelf = weak_from_this();
    _service->getPersonalMeeting(
        [weakSelf, generation](const PersonalMeeting& meeting) {
            auto self = weakSelf.lock();
            if (!self || generation != self->_generation)
                return;
            if (meeting.meetingID.empty()) {
                LOG_WARNING("The personal room came without a meeting ID");
                return;
            }
            self->apply(meeting, true);
            self->_events.roomInformationLoaded.trigger();
        },
        [weakSelf, generation](const std::optional<foundation::ErrorValue>& error) {
            auto self = weakSelf.lock();
            if (!self || generation != self->_generation)
                return;
            LOG_WARNING("Failed to load the personal room: {}",
                        error ? error->description() : "no reason given");
        });
}

void RoomManager::restoreRememberedRoom(std::int64_t userID)
{
    auto stored = _defaults->object(kRoomKey);
    if (!stored)
        return;
    const auto* room = stored->dictionary();
    auto field = [room](const char* name) -> const foundation::PropertyValue* {
        auto found = room->find(name);
        return found == room->end() ? nullptr : &found->second;
    };
    const foundation::PropertyValue* user = room ? field(kUserIDField) : nullptr;
    const foundation::PropertyValue* meetingID = room ? field(kMeetingIDField) : nullptr;
    if (!user || !user->integer() || !meetingID || !meetingID->string() || meetingID->string()->empty()) {
        LOG_ERROR("The remembered personal room cannot be read; waiting for the service");
        return;
    }
    if (*user->integer() != userID)
        return;
    PersonalMeeting meeting{*meetingID->string(), std::nullopt};
    if (const auto* url = field(kURLField); url && url->string())
        meeting.personalMeetingURL = *url->string();
    apply(meeting, false);
}

void RoomManager::apply(const PersonalMeeting& meeting, bool remember)
{
    std::string url;
    if (meeting.personalMeetingURL) {
        url = *meeting.personalMeetingURL;
    } else {
        auto cluster = _userSession->cluster()->value().value_or(_clusterProvider->cluster()->value());
        url = cluster.webURL().appendingPathComponent(meeting.meetingID).absoluteString();
    }
    _meetingID->setValue(meeting.meetingID);
    _personalMeetingURL->setValue(url);
    if (!remember || !_loadedForUser)
        return;
    foundation::PropertyDictionary room{
        {kUserIDField, foundation::PropertyValue(static_cast<long long>(*_loadedForUser))},
        {kMeetingIDField, foundation::PropertyValue(meeting.meetingID)}};
    if (meeting.personalMeetingURL)
        room.emplace(kURLField, foundation::PropertyValue(*meeting.personalMeetingURL));
    _defaults->set(foundation::PropertyValue(std::move(room)), kRoomKey);
}

void RoomManager::clear()
{
    _meetingID->setValue(std::nullopt);
    _personalMeetingURL->setValue(std::nullopt);
}

} // namespace basecore
