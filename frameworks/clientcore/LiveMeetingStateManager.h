#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace clientcore {

struct SocialMediaStream {
    std::string id;
    // "FBLive" is the one known consumer.
    std::string consumer;
    bool operator==(const SocialMediaStream&) const = default;
};

// The meeting's live state as the service holds it. Setters are requests; the properties follow the
// service's answer.
class LiveMeetingStateManagerProtocol {
public:
    virtual ~LiveMeetingStateManagerProtocol() = default;
    // Why the meeting ended; `notDisconnected` while it goes on. Still readable after the end.
    virtual std::shared_ptr<const talvo::Property<DisconnectReason>> disconnectReason() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> audioMutedOnEntry() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoMutedOnEntry() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> silentParticipantEntry() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> meetingLocked() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<SocialMediaStream>>>
    currentSocialMediaStream() const = 0;
    virtual void setAudioMutedOnEntry(bool value) = 0;
    virtual void setVideoMutedOnEntry(bool value) = 0;
    virtual void setSilentParticipantEntry(bool value) = 0;
    virtual void setMeetingLocked(bool value) = 0;
};

class LiveMeetingStateManager final : public LiveMeetingStateManagerProtocol {
public:
    // `lockRequest` asks the service to lock or unlock; it answers false when it refuses (no moderator).
    LiveMeetingStateManager(bool locked, std::function<bool(bool)> lockRequest)
        : _locked(stored(locked))
        , _lockRequest(std::move(lockRequest))
    {
    }

    std::shared_ptr<const talvo::Property<DisconnectReason>> disconnectReason() const override
    {
        return _disconnectReason;
    }
    std::shared_ptr<const talvo::Property<bool>> audioMutedOnEntry() const override
    {
        return _audioMutedOnEntry;
    }
    std::shared_ptr<const talvo::Property<bool>> videoMutedOnEntry() const override
    {
        return _videoMutedOnEntry;
    }
    std::shared_ptr<const talvo::Property<bool>> silentParticipantEntry() const override
    {
        return _silentEntry;
    }
    std::shared_ptr<const talvo::Property<bool>> meetingLocked() const override { return _locked; }
    std::shared_ptr<const talvo::Property<std::optional<SocialMediaStream>>>
    currentSocialMediaStream() const override
    {
        return _stream;
    }
    // The entry settings are the moderator's for the meeting; the simulated service keeps them.
    void setAudioMutedOnEntry(bool value) override { _audioMutedOnEntry->setValue(value); }
    void setVideoMutedOnEntry(bool value) override { _videoMutedOnEntry->setValue(value); }
    void setSilentParticipantEntry(bool value) override { _silentEntry->setValue(value); }
    void setMeetingLocked(bool value) override
    {
        if (_lockRequest)
            _lockRequest(value);
    }

    // --- Inputs of the meeting session ---------------------------------------------------------
    void serviceLocked(bool locked) { _locked->setValue(locked); }
    void setDisconnectReason(DisconnectReason reason) { _disconnectReason->setValue(reason); }
    void setSocialMediaStream(std::optional<SocialMediaStream> stream)
    {
        _stream->setValue(std::move(stream));
    }

private:
    template <typename T> static std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
    {
        return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
    }

    std::shared_ptr<talvo::StoredProperty<DisconnectReason>> _disconnectReason =
        stored(DisconnectReason::notDisconnected);
    std::shared_ptr<talvo::StoredProperty<bool>> _audioMutedOnEntry = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _videoMutedOnEntry = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _silentEntry = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _locked;
    std::shared_ptr<talvo::StoredProperty<std::optional<SocialMediaStream>>> _stream =
        stored<std::optional<SocialMediaStream>>(std::nullopt);
    std::function<bool(bool)> _lockRequest;
};

} // namespace clientcore
