#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TentativeProperty.h"

#include <functional>
#include <memory>

namespace clientcore {

class MuteManagerEvents final {
public:
    basecore::Event moderatorMutedAudio;
    basecore::Event moderatorUnmutedAudio;
    basecore::Event moderatorMutedVideo;
    basecore::Event moderatorUnmutedVideo;
};

// The local participant's mutes. Setters are requests to the service: `localAudioMuted` shows the
// requested value at once (it is tentative) and follows the service's answer; it falls back after
// `kTentativeMS` when no answer comes.
class MuteManagerProtocol {
public:
    static constexpr int kTentativeMS = 3000;

    virtual ~MuteManagerProtocol() = default;
    virtual std::shared_ptr<talvo::TentativeProperty<bool>> localAudioMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> audioMutedByModerator() const = 0;
    // Muted locally or by a moderator.
    virtual std::shared_ptr<const talvo::Property<bool>> videoMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoMutedLocally() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoMutedByModerator() const = 0;
    virtual const MuteManagerEvents& events() const = 0;

    virtual void setLocalAudioMuted(bool muted) = 0;
    virtual void setLocalVideoMuted(bool muted) = 0;
    // The same as `setLocalAudioMuted`; `userInitiated` says the user asked (always true today).
    void setAudioMuted(bool muted, bool userInitiated = true)
    {
        (void)userInitiated;
        setLocalAudioMuted(muted);
    }
};

class MuteManager final : public MuteManagerProtocol {
public:
    // `audioRequest` and `videoRequest` carry the requests to the service.
    MuteManager(bool audioMuted, bool videoMuted, std::function<void(bool)> audioRequest,
                std::function<void(bool)> videoRequest);

    std::shared_ptr<talvo::TentativeProperty<bool>> localAudioMuted() const override
    {
        return _localAudioMuted;
    }
    std::shared_ptr<const talvo::Property<bool>> audioMutedByModerator() const override
    {
        return _audioByModerator;
    }
    std::shared_ptr<const talvo::Property<bool>> videoMuted() const override { return _videoMuted; }
    std::shared_ptr<const talvo::Property<bool>> videoMutedLocally() const override { return _videoLocally; }
    std::shared_ptr<const talvo::Property<bool>> videoMutedByModerator() const override
    {
        return _videoByModerator;
    }
    const MuteManagerEvents& events() const override { return _events; }

    void setLocalAudioMuted(bool muted) override;
    void setLocalVideoMuted(bool muted) override;

    // --- Inputs of the meeting session ---------------------------------------------------------
    void serviceAudioMuted(bool muted) { _serviceAudioMuted->setValue(muted); }
    void serviceVideoMuted(bool muted) { _videoLocally->setValue(muted); }
    void moderatorSetAudioMuted(bool muted);
    void moderatorSetVideoMuted(bool muted);

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _serviceAudioMuted;
    std::shared_ptr<talvo::TentativeProperty<bool>> _localAudioMuted;
    std::shared_ptr<talvo::StoredProperty<bool>> _audioByModerator;
    std::shared_ptr<talvo::StoredProperty<bool>> _videoLocally;
    std::shared_ptr<talvo::StoredProperty<bool>> _videoByModerator;
    std::shared_ptr<const talvo::Property<bool>> _videoMuted;
    std::function<void(bool)> _audioRequest;
    std::function<void(bool)> _videoRequest;
    MuteManagerEvents _events;
};

} // namespace clientcore
