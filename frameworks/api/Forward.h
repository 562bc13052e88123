#pragma once

// Forward declarations of the REST client, for headers that only name its types.
namespace basecore {
class ClusterProviderProtocol;
class UserSessionProviderProtocol;
} // namespace basecore

namespace api {

struct QACError;
struct AppToken;
struct UserAuthResponse;
struct MeetingToken;
struct SecurityProfile;
struct SAMLInfo;
struct User;
struct EnterpriseInfo;
struct ScheduledMeeting;
class AllQVXNumbersInfo;
class RESTClient;
class AppAuthenticationServiceProtocol;
class AppAuthenticationService;
class UserAuthenticationServiceProtocol;
class UserAuthenticationService;
class MeetingAuthenticationServiceProtocol;
class MeetingAuthenticationService;
class BraskTokenRefreshHandler;
class SSOServiceProtocol;
class SSOService;
class UserServiceProtocol;
class UserService;
class EnterpriseServiceProtocol;
class EnterpriseService;
class ScheduledMeetingServiceProtocol;
class ScheduledMeetingService;
class PersonalMeetingService;
class AppOwnerService;
class PhoneNumberServiceProtocol;
class PhoneNumberService;
class GDPRServiceProtocol;
class GDPRService;
class SocialMediaGatewayServiceProtocol;
class SocialMediaGatewayService;

} // namespace api
