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

} // namespace basecore
