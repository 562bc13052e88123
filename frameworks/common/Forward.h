#pragma once

// Forward declarations of the shared services, for headers that only name their types.
namespace common {

struct RecentMeeting;
struct UpcomingMeeting;
enum class InterAppMessage;
enum class HelperApplicationType;
enum class CalendarService;
enum class CustomBrandingStatus;
enum class O365EligibilityState;
class InterAppCommunicationManagerProtocol;
class InterAppCommunicationManager;
class PersistenceManagerProtocol;
class PersistenceManager;
class PersistedRecentMeetingManagerProtocol;
class PersistedRecentMeetingManager;
class PersistedUpcomingMeetingManagerProtocol;
class PersistedUpcomingMeetingManager;
class RecentMeetingManagerProtocol;
class RecentMeetingManager;
class UpcomingMeetingManagerProtocol;
class UpcomingMeetingManager;
class BraskMeetingManagerProtocol;
class GoogleMeetingManagerProtocol;
class O365MeetingManagerProtocol;
class OutlookClientV2Protocol;
class OutlookMeetingManagerV2Protocol;
class CalendarAuthManagerProtocol;
class ZelkGoogleAuthManagerProtocol;
class ZelkO365AuthManagerProtocol;
class HelperApplicationServiceProtocol;
class SignInStateMonitorProtocol;
class CustomBrandingMonitorProtocol;
class WorkspaceProtocol;
class BundleProtocol;
class FileManagerProtocol;
class ApplicationControlProtocol;

} // namespace common
