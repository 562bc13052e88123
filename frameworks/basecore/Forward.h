#pragma once

// Forward declarations of the client base, for headers that only name its types.
namespace basecore {

class Event;
class EventWithHistory;
template <typename T> class EventWithMetadata;
template <typename T> class EventWithHistoryAndMetadata;
class Resolver;
class Container;
template <typename Service> class ServiceEntry;
struct ContainerEntry;
enum class ObjectScope;

class UserDefaultsProtocol;
class DefaultsStore;
enum class KnownClusterType;
class Cluster;
struct AppAuthInfo;
class ClusterProviderProtocol;
class TemporaryClusterProvider;
class OutOfMeetingClusterProviderProtocol;
struct UserToken;
class ZelkUserToken;
class UserSessionProtocol;
class UserSession;
class UserSessionPersistenceProtocol;
class UserDefaultsSessionPersistence;
struct KeychainItem;
class KeychainManager;
class KeychainUserSessionPersistence;
class CancellableTimer;
class Debouncer;
class AnalyticsProperty;
class AnalyticsEvent;
class Analytics;
class AnalyticsRecorder;
class StandardLogConfiguration;
class DetailedLogFormatter;
class OutOfMeetingClusterProvider;
class ZelkSessionProviderEvents;
class UserSessionProviderProtocol;
class ZelkSessionProviderProtocol;
class ZelkSessionProvider;
struct PersonalMeeting;
class PersonalMeetingServiceProtocol;
class RoomManagerEvents;
class RoomManagerProtocol;
class RoomManager;
struct AppOwner;
enum class AttributeName;
enum class AudioConnectionPreference;
struct CustomBrandingAttribute;
struct AttributeInfo;
class AppOwnerServiceProtocol;
class AppOwnerManagerEvents;
class AppOwnerManagerProtocol;
class AppOwnerManager;
enum class AppOwnerFeature;
class AppOwnerFeatureManagerProtocol;
class AppOwnerFeatureManager;
class FeatureOverrideManagerProtocol;
class FeatureOverrideManager;
class InsecureAllowedService;
class QVXURLSessionDelegate;

} // namespace basecore
