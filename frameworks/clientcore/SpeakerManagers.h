#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/clientcore/JoinMode.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// Who speaks and is seen: the dominant speaker, pinning, moderator actions on participants, the
// "nobody to see" conditions, the microphone level, recording and the details of each video stream.

namespace clientcore {

class DominantSpeakerManagerProtocol {
public:
    virtual ~DominantSpeakerManagerProtocol() = default;
    // The participant who spoke last, until someone else speaks or they leave.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> dominantSpeaker() const = 0;
};

class DominantSpeakerManager final : public DominantSpeakerManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> dominantSpeaker() const override
    {
        return _speaker;
    }
    void startedSpeaking(const std::shared_ptr<Participant>& participant) { _speaker->setValue(participant); }
    void left(const std::shared_ptr<Participant>& participant)
    {
        if (_speaker->value() == participant)
            _speaker->setValue(nullptr);
    }

private:
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<Participant>>> _speaker =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<Participant>>>(nullptr);
};

class PinningManagerEvents final {
public:
    basecore::Event selfParticipantPinned;
    basecore::Event selfParticipantUnpinned;
    basecore::EventWithMetadata<std::shared_ptr<Participant>> otherParticipantPinned;
    basecore::EventWithMetadata<std::shared_ptr<Participant>> otherParticipantUnpinned;
};

class PinningManagerProtocol {
public:
    virtual ~PinningManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>>
    pinnedParticipant() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>>
    canBePinned(const std::shared_ptr<Participant>& participant) const = 0;
    virtual void togglePin(const std::shared_ptr<Participant>& participant) = 0;
    virtual const PinningManagerEvents& events() const = 0;
};

// One pinned participant at a time; a participant can be pinned while present.
class PinningManager final : public PinningManagerProtocol {
public:
    explicit PinningManager(std::shared_ptr<const talvo::Property<ParticipantList>> participants)
        : _participants(std::move(participants))
    {
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> pinnedParticipant() const override
    {
        return _pinned;
    }
    std::shared_ptr<const talvo::Property<bool>>
    canBePinned(const std::shared_ptr<Participant>& participant) const override;
    void togglePin(const std::shared_ptr<Participant>& participant) override;
    const PinningManagerEvents& events() const override { return _events; }
    // Input of the meeting session.
    void left(const std::shared_ptr<Participant>& participant)
    {
        if (_pinned->value() == participant)
            togglePin(participant);
    }

private:
    void announce(const std::shared_ptr<Participant>& participant, bool pinned);

    std::shared_ptr<const talvo::Property<ParticipantList>> _participants;
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<Participant>>> _pinned =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<Participant>>>(nullptr);
    PinningManagerEvents _events;
};

// What a moderator does to others. Every action checks the local participant's moderator rights
// first and does nothing (with a warning) without them.
class ModeratorActionsManagerProtocol {
public:
    virtual ~ModeratorActionsManagerProtocol() = default;
    virtual void pushLayoutToAll(ServerLayout layout) = 0;
    virtual void muteEverybodysAudio() = 0;
    virtual void unmuteEverybodysAudio() = 0;
    virtual void drop(const std::shared_ptr<Participant>& participant) = 0;
    virtual void toggleAudioMute(const std::shared_ptr<Participant>& participant) = 0;
    virtual void toggleVideoMute(const std::shared_ptr<Participant>& participant) = 0;
};

class ModeratorActionsManager final : public ModeratorActionsManagerProtocol {
public:
    struct Requests {
        std::function<void(ServerLayout)> pushLayout;
        // The service drops the participant (it then leaves the roster).
        std::function<void(const std::shared_ptr<Participant>&)> drop;
    };
    ModeratorActionsManager(std::shared_ptr<const talvo::Property<bool>> isModerator,
                            std::shared_ptr<const talvo::Property<ParticipantList>> participants,
                            Requests requests)
        : _isModerator(std::move(isModerator))
        , _participants(std::move(participants))
        , _requests(std::move(requests))
    {
    }
    void pushLayoutToAll(ServerLayout layout) override;
    void muteEverybodysAudio() override { setEverybodysAudio(true); }
    void unmuteEverybodysAudio() override { setEverybodysAudio(false); }
    void drop(const std::shared_ptr<Participant>& participant) override;
    void toggleAudioMute(const std::shared_ptr<Participant>& participant) override;
    void toggleVideoMute(const std::shared_ptr<Participant>& participant) override;

private:
    bool allowed() const;
    void setEverybodysAudio(bool muted);

    std::shared_ptr<const talvo::Property<bool>> _isModerator;
    std::shared_ptr<const talvo::Property<ParticipantList>> _participants;
    Requests _requests;
};

class VideoAbsenceManagerProtocol {
public:
    virtual ~VideoAbsenceManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> noModerator() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> noModeratorInScreenShareOnly() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> noVideo() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> oneParticipant() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> noSharing() const = 0;
    virtual std::shared_ptr<const talvo::Property<int>> participantCount() const = 0;
};

// Derived from the roster, the moderator presence, the join mode and the content in the meeting.
class VideoAbsenceManager final : public VideoAbsenceManagerProtocol {
public:
    VideoAbsenceManager(const std::shared_ptr<const talvo::Property<ParticipantList>>& participants,
                        const std::shared_ptr<const talvo::Property<bool>>& moderatorPresent,
                        const std::shared_ptr<const talvo::Property<JoinMode>>& joinMode,
                        const std::shared_ptr<const talvo::Property<bool>>& contentInMeeting);
    std::shared_ptr<const talvo::Property<bool>> noModerator() const override { return _noModerator; }
    std::shared_ptr<const talvo::Property<bool>> noModeratorInScreenShareOnly() const override
    {
        return _noModeratorScreenShare;
    }
    std::shared_ptr<const talvo::Property<bool>> noVideo() const override { return _noVideo; }
    std::shared_ptr<const talvo::Property<bool>> oneParticipant() const override { return _oneParticipant; }
    std::shared_ptr<const talvo::Property<bool>> noSharing() const override { return _noSharing; }
    std::shared_ptr<const talvo::Property<int>> participantCount() const override { return _count; }

private:
    std::shared_ptr<const talvo::Property<int>> _count;
    std::shared_ptr<const talvo::Property<bool>> _noModerator;
    std::shared_ptr<const talvo::Property<bool>> _noModeratorScreenShare;
    std::shared_ptr<const talvo::Property<bool>> _noVideo;
    std::shared_ptr<const talvo::Property<bool>> _oneParticipant;
    std::shared_ptr<const talvo::Property<bool>> _noSharing;
};

class InMeetingMicrophoneLevelManagerProtocol {
public:
    virtual ~InMeetingMicrophoneLevelManagerProtocol() = default;
    // 0 (silence) to 100.
    virtual std::shared_ptr<const talvo::Property<int>> level() const = 0;
};

// The level of the local microphone: 0 while muted; otherwise what the media layer reports.
class InMeetingMicrophoneLevelManager final : public InMeetingMicrophoneLevelManagerProtocol {
public:
    explicit InMeetingMicrophoneLevelManager(const std::shared_ptr<const talvo::Property<bool>>& audioMuted)
        : _level(talvo::derive(audioMuted, _measured,
                               [](bool muted, int measured) { return muted ? 0 : measured; }))
    {
    }
    std::shared_ptr<const talvo::Property<int>> level() const override { return _level; }
    void setMeasuredLevel(int level) { _measured->setValue(std::clamp(level, 0, 100)); }

private:
    std::shared_ptr<talvo::StoredProperty<int>> _measured = std::make_shared<talvo::StoredProperty<int>>(0);
    std::shared_ptr<const talvo::Property<int>> _level;
};

class RecordingManagerProtocol {
public:
    virtual ~RecordingManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> recording() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> canRecord() const = 0;
    // Starts (true) or stops (false) the recording; only a moderator of a meeting that allows
    // recording can.
    virtual void requestRecording(bool start) = 0;
};

class RecordingManager final : public RecordingManagerProtocol {
public:
    RecordingManager(bool meetingAllowsRecording,
                     const std::shared_ptr<const talvo::Property<bool>>& isModerator)
        : _canRecord(talvo::derive(isModerator, [meetingAllowsRecording](bool moderator) {
            return meetingAllowsRecording && moderator;
        }))
    {
    }
    std::shared_ptr<const talvo::Property<bool>> recording() const override { return _recording; }
    std::shared_ptr<const talvo::Property<bool>> canRecord() const override { return _canRecord; }
    void requestRecording(bool start) override
    {
        if (_canRecord->value())
            _recording->setValue(start);
    }
    // Input of the meeting session: someone else started or stopped it.
    void serviceRecording(bool recording) { _recording->setValue(recording); }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _recording =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<bool>> _canRecord;
};

struct StreamResolution {
    double width = 0;
    double height = 0;
    bool operator==(const StreamResolution&) const = default;
};

class StreamDetailsProtocol {
public:
    virtual ~StreamDetailsProtocol() = default;
    // Outer absent: the stream has no name field; inner absent: the name is not known.
    virtual std::shared_ptr<const talvo::Property<std::optional<std::optional<std::string>>>>
    name() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<bool>>> muted() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<bool>>> remoteMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<int>>> networkLevel() const = 0;
    virtual std::shared_ptr<const talvo::Property<StreamResolution>> resolution() const = 0;
};

class StreamDetailsManagerProtocol {
public:
    virtual ~StreamDetailsManagerProtocol() = default;
    // Index 0 is the current speaker, then the other participants in roster order.
    virtual std::shared_ptr<StreamDetailsProtocol> streamDetails(int index) = 0;
};

class StreamDetailsManager final : public StreamDetailsManagerProtocol {
public:
    StreamDetailsManager(std::shared_ptr<const talvo::Property<ParticipantList>> participants,
                         std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> dominantSpeaker)
        : _participants(std::move(participants))
        , _dominantSpeaker(std::move(dominantSpeaker))
    {
    }
    std::shared_ptr<StreamDetailsProtocol> streamDetails(int index) override;

private:
    std::shared_ptr<const talvo::Property<ParticipantList>> _participants;
    std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> _dominantSpeaker;
    std::map<int, std::shared_ptr<StreamDetailsProtocol>> _details;
};

} // namespace clientcore
