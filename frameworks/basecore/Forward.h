#pragma once

// Forward declarations of the client base, for headers that only name its types.
namespace basecore {

class Event;
class EventWithHistory;
template <typename T>
class EventWithMetadata;
template <typename T>
class EventWithHistoryAndMetadata;
class Resolver;
class Container;
template <typename Service>
class ServiceEntry;
struct ContainerEntry;
enum class ObjectScope;

class UserDefaultsProtocol;
class DefaultsStore;
enum class KnownClusterType;
class Cluster;
struct AppAuthInfo;
class ClusterProviderProtocol;
class TemporaryClusterProvider;
class OutofMeetingClusterProviderProtocol;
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

} // namespace basecore
