#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/PersonalMeetingServiceProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace basecore {

class OutOfMeetingClusterProviderProtocol;
class UserDefaultsProtocol;
class UserSessionProtocol;

class RoomManagerEvents {
public:
    // The room of the signed-in user has been loaded (its meeting ID and URL are current).
    Event roomInformationLoaded;
};

// The signed-in user's personal meeting room.
class RoomManagerProtocol {
public:
    virtual ~RoomManagerProtocol() = default;
    // Absent while nobody is signed in or the room has not been loaded yet.
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>> meetingID() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>> personalMeetingURL() const = 0;
    virtual const RoomManagerEvents& events() const = 0;
    // Asks the service for the room again (the dashboard's refresh).
    virtual void reloadRoomInformation() = 0;
};

// Loads the room whenever a user signs in (or another user's session is restored) and forgets it at
// sign-out. The last loaded room is remembered per user in the defaults, so that a restart shows it at
// once while the service is asked again.
//
// The room's URL is the service's link when it gives one, else the cluster's web URL with the meeting
// ID as its path ("https://corvana.example/123456789").
class RoomManager final : public RoomManagerProtocol, public std::enable_shared_from_this<RoomManager> {
public:
    static constexpr std::string_view kRoomKey = "personalRoom";

    static std::shared_ptr<RoomManager>
    create(std::shared_ptr<PersonalMeetingServiceProtocol> personalMeetingService,
           std::shared_ptr<UserSessionProtocol> userSession,
           std::shared_ptr<OutOfMeetingClusterProviderProtocol> clusterProvider,
           std::shared_ptr<UserDefaultsProtocol> defaults);

    std::shared_ptr<const talvo::Property<std::optional<std::string>>> meetingID() const override
    {
        return _meetingID;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> personalMeetingURL() const override
    {
        return _personalMeetingURL;
    }
    const RoomManagerEvents& events() const override { return _events; }
    void reloadRoomInformation() override;

    RoomManager(std::shared_ptr<PersonalMeetingServiceProtocol> personalMeetingService,
                std::shared_ptr<UserSessionProtocol> userSession,
                std::shared_ptr<OutOfMeetingClusterProviderProtocol> clusterProvider,
                std::shared_ptr<UserDefaultsProtocol> defaults);

private:
    void sessionChanged();
    void restoreRememberedRoom(std::int64_t userID);
    void apply(const PersonalMeeting& meeting, bool remember);
    void clear();

    std::shared_ptr<PersonalMeetingServiceProtocol> _service;
    std::shared_ptr<UserSessionProtocol> _userSession;
    std::shared_ptr<OutOfMeetingClusterProviderProtocol> _clusterProvider;
    std::shared_ptr<UserDefaultsProtocol> _defaults;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _meetingID;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _personalMeetingURL;
    RoomManagerEvents _events;
    std::optional<std::int64_t> _loadedForUser;
    // Answers of requests made for an earlier user or before a reload are dropped.
    std::uint64_t _generation = 0;
    talvo::TalvoUpdater _updater;
};

} // namespace basecore
