#pragma once

// Forward declarations of talvo, for headers that only name its types.
namespace talvo {

class UntypedProperty;
template <typename T> class Property;
template <typename T> class StoredProperty;
template <typename T> class DerivedProperty;
template <typename T> class ManuallyRecalculatedDerivedProperty;
template <typename T> class ConnectableProperty;
template <typename T> class PassThroughProperty;
template <typename T> class MultilevelProperty;
template <typename T> class MultilevelOptionalProperty;
template <typename T> class TentativeProperty;
class KvoCompatibleProperty;
class TwoWayKvoCompatibleProperty;
class TalvoUpdater;

} // namespace talvo
