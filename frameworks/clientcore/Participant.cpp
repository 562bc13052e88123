#include "frameworks/clientcore/Participant.h"

namespace clientcore {

namespace {
std::string stableGuid(const std::string& guid)
{
    static int unnamed = 0;
    return guid.empty() ? "participant-" + std::to_string(++unnamed) : guid;
}

template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}
} // namespace

Participant::Participant(std::string guid, std::string name, ParticipantEndpointType endpointType,
                         bool isSelf)
    : _guid(guid)
    , _isSelf(isSelf)
    , _endpointType(endpointType)
    , _callguid(std::move(guid))
    , _serviceName(stored<std::optional<std::string>>(std::move(name)))
    , _name(
          std::make_shared<talvo::TentativeProperty<std::optional<std::string>>>(_serviceName, kTentativeMS))
    , _serviceDropping(stored(false))
    , _dropping(std::make_shared<talvo::TentativeProperty<bool>>(_serviceDropping, kTentativeMS))
    , _braskGuid(stored<std::optional<std::string>>(stableGuid(_guid)))
    , _leader(stored(false))
    , _talkDetected(stored(false))
    , _currentPresenter(stored(false))
    , _isEntering(stored(false))
    , _videoRecv(stored(true))
    , _isConnectedToSlaveMixer(stored(false))
    , _audioRecvRemoteMute(stored(false))
    , _audioRecvLocalMute(stored(false))
    , _videoRecvRemoteMute(stored(false))
    , _videoRecvLocalMute(stored(false))
    , _callQuality(stored(5))
{
}

} // namespace clientcore
