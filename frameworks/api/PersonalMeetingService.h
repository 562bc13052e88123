#pragma once

#include "frameworks/api/SignedInService.h"

#include <optional>
#include <string>

namespace api {

// The signed-in user's personal meeting room.
struct PersonalMeeting {
    std::string meetingID;
    std::optional<std::string> passcode;
    std::optional<std::string> url;
};

class PersonalMeetingServiceProtocol {
public:
    virtual ~PersonalMeetingServiceProtocol() = default;
    // `GenericError::notFound` when the user has no personal room.
    virtual void getPersonalMeeting(SuccessHandler<PersonalMeeting> onSucceed, FailureHandler onFail) = 0;
};

class PersonalMeetingService final : public PersonalMeetingServiceProtocol, private SignedInService {
public:
    PersonalMeetingService(std::shared_ptr<foundation::URLSession> urlSession,
                           std::shared_ptr<UserSessionProviderProtocol> userSessionProvider,
                           std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                           std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler);

    void getPersonalMeeting(SuccessHandler<PersonalMeeting> onSucceed, FailureHandler onFail) override;
};

} // namespace api
