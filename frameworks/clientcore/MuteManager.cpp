#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace clientcore {

MuteManager::MuteManager(bool audioMuted, bool videoMuted, std::function<void(bool)> audioRequest,
                         std::function<void(bool)> videoRequest)
    : _serviceAudioMuted(std::make_shared<talvo::StoredProperty<bool>>(audioMuted))
    , _localAudioMuted(std::make_shared<talvo::TentativeProperty<bool>>(_serviceAudioMuted, kTentativeMS))
    , _audioByModerator(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _videoLocally(std::make_shared<talvo::StoredProperty<bool>>(videoMuted))
    , _videoByModerator(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _videoMuted(talvo::derive(_videoLocally, _videoByModerator,
                                [](bool local, bool moderator) { return local || moderator; }))
    , _audioRequest(std::move(audioRequest))
    , _videoRequest(std::move(videoRequest))
{
    static const bool reflected = foundation::reflectClass(
        "MuteManager", foundation::StoredProperties<MuteManager>()
                           .add("serviceAudioMuted", &MuteManager::_serviceAudioMuted)
                           .add("localAudioMuted", &MuteManager::_localAudioMuted)
                           .add("audioMutedByModerator", &MuteManager::_audioByModerator)
                           .add("videoMutedLocally", &MuteManager::_videoLocally)
                           .add("videoMutedByModerator", &MuteManager::_videoByModerator)
                           .add("videoMuted", &MuteManager::_videoMuted));
    (void)reflected;
}

void MuteManager::setLocalAudioMuted(bool muted)
{
    _localAudioMuted->setValue(muted);
    if (_audioRequest)
        _audioRequest(muted);
}

void MuteManager::setLocalVideoMuted(bool muted)
{
    // Video muting is the client's own: the camera stops at once; the service is told.
    _videoLocally->setValue(muted);
    if (_videoRequest)
        _videoRequest(muted);
}

void MuteManager::moderatorSetAudioMuted(bool muted)
{
    if (!_audioByModerator->setValue(muted))
        return;
    if (muted) {
        _serviceAudioMuted->setValue(true);
        _events.moderatorMutedAudio.trigger();
    } else {
        _events.moderatorUnmutedAudio.trigger();
    }
}

void MuteManager::moderatorSetVideoMuted(bool muted)
{
    if (!_videoByModerator->setValue(muted))
        return;
    if (muted)
        _events.moderatorMutedVideo.trigger();
    else
        _events.moderatorUnmutedVideo.trigger();
}

} // namespace clientcore
