#pragma once

#include "frameworks/api/SignedInService.h"

#include "frameworks/basecore/PersonalMeetingServiceProtocol.h"

namespace api {

// The signed-in user's personal meeting room, for the client base's room manager. A user without a
// room is a failure whose error is `GenericError::notFound`.
class PersonalMeetingService final : public basecore::PersonalMeetingServiceProtocol,
                                     private SignedInService {
public:
    PersonalMeetingService(std::shared_ptr<foundation::URLSession> urlSession,
                           std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                           std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                           std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler);

    void
    getPersonalMeeting(std::function<void(const basecore::PersonalMeeting&)> onSuccess,
                       std::function<void(const std::optional<foundation::ErrorValue>&)> onFailure) override;
};

} // namespace api
