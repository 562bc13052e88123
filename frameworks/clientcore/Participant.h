#pragma once

#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TentativeProperty.h"

#include "platform/foundation/EnumTable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clientcore {

// The kind of program or device a participant is in the meeting with.
enum class ParticipantEndpointType {
    chatOnly,
    thirdPartyA,
    thirdPartyB,
    thirdPartyC,
    thirdPartyD,
    roomSystemH323,
    phone,
    phoneBridge,
    browser,
    roomSystemSIP,
    thirdPartyE,
    thirdPartyF,
    mobileIOS,
    mobileAndroid,
    browserLegacy,
    previousGenerationApp,
    currentApp,
    roomSmall,
    roomMedium,
    roomLarge,
    roomBoard,
    unknown,
};

inline constexpr foundation::EnumTable<ParticipantEndpointType, 22> kParticipantEndpointTypes{{{
    {ParticipantEndpointType::chatOnly, "ChatOnly"},
    {ParticipantEndpointType::thirdPartyA, "ThirdPartyA"},
    {ParticipantEndpointType::thirdPartyB, "ThirdPartyB"},
    {ParticipantEndpointType::thirdPartyC, "ThirdPartyC"},
    {ParticipantEndpointType::thirdPartyD, "ThirdPartyD"},
    {ParticipantEndpointType::roomSystemH323, "H323"},
    {ParticipantEndpointType::phone, "Phone"},
    {ParticipantEndpointType::phoneBridge, "PhoneBridge"},
    {ParticipantEndpointType::browser, "Browser"},
    {ParticipantEndpointType::roomSystemSIP, "SIP"},
    {ParticipantEndpointType::thirdPartyE, "ThirdPartyE"},
    {ParticipantEndpointType::thirdPartyF, "ThirdPartyF"},
    {ParticipantEndpointType::mobileIOS, "iOS"},
    {ParticipantEndpointType::mobileAndroid, "Android"},
    {ParticipantEndpointType::browserLegacy, "BrowserLegacy"},
    {ParticipantEndpointType::previousGenerationApp, "Ostrel"},
    {ParticipantEndpointType::currentApp, "Corvana"},
    {ParticipantEndpointType::roomSmall, "RoomSmall"},
    {ParticipantEndpointType::roomMedium, "RoomMedium"},
    {ParticipantEndpointType::roomLarge, "RoomLarge"},
    {ParticipantEndpointType::roomBoard, "RoomBoard"},
    {ParticipantEndpointType::unknown, "Unknown"},
}}};
inline std::string_view rawValue(ParticipantEndpointType value)
{
    return kParticipantEndpointTypes.rawValue(value);
}

// A participant of the meeting, the local one included. A reference object: participants are the same
// when they are the same object, and the roster keeps one object per participant for the meeting.
//
// Its properties follow the service. `name` and `dropping` are tentative: a local request shows at
// once and falls back to the service's value after `kTentativeMS` unless the service confirms it.
class Participant final {
public:
    static constexpr int kTentativeMS = 3000;

    Participant(std::string guid, std::string name, ParticipantEndpointType endpointType, bool isSelf);
    Participant(const Participant&) = delete;
    Participant& operator=(const Participant&) = delete;

    const std::string& guid() const { return _guid; }
    bool isSelf() const { return _isSelf; }
    ParticipantEndpointType endpointType() const { return _endpointType; }
    // The call GUID: the participant's id in the call; also what remote control addresses.
    const std::optional<std::string>& callguid() const { return _callguid; }
    std::optional<std::string> rdcRequiredCallGUID() const { return _callguid; }

    const std::shared_ptr<talvo::TentativeProperty<std::optional<std::string>>>& name() const
    {
        return _name;
    }
    const std::shared_ptr<talvo::TentativeProperty<bool>>& dropping() const { return _dropping; }
    // The participant's stable id in the meeting, guests included: never empty. Rows, selections and pins
    // match participants by it.
    const std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>>& braskGuid() const
    {
        return _braskGuid;
    }

    std::shared_ptr<const talvo::Property<bool>> leader() const { return _leader; }
    std::shared_ptr<const talvo::Property<bool>> talkDetected() const { return _talkDetected; }
    std::shared_ptr<const talvo::Property<bool>> currentPresenter() const { return _currentPresenter; }
    std::shared_ptr<const talvo::Property<bool>> isEntering() const { return _isEntering; }
    std::shared_ptr<const talvo::Property<bool>> videoRecv() const { return _videoRecv; }
    std::shared_ptr<const talvo::Property<bool>> isConnectedToSlaveMixer() const
    {
        return _isConnectedToSlaveMixer;
    }
    std::shared_ptr<const talvo::Property<bool>> audioRecvRemoteMute() const { return _audioRecvRemoteMute; }
    std::shared_ptr<const talvo::Property<bool>> audioRecvLocalMute() const { return _audioRecvLocalMute; }
    std::shared_ptr<const talvo::Property<bool>> videoRecvRemoteMute() const { return _videoRecvRemoteMute; }
    std::shared_ptr<const talvo::Property<bool>> videoRecvLocalMute() const { return _videoRecvLocalMute; }
    // 1 the poorest to 5 the best.
    std::shared_ptr<const talvo::Property<int>> callQuality() const { return _callQuality; }
    // What the meeting receives from the participant ("recv") and sends to it ("send").
    struct CallDetails {
        int videoRecvWidth = 1280;
        int videoRecvHeight = 720;
        int videoSendWidth = 640;
        int videoSendHeight = 360;
        std::optional<std::string> videoRecvCodec = "VP8";
        std::optional<std::string> audioRecvCodec = "OPUS";
        std::optional<std::string> videoSendCodec = "VP8";
        std::optional<std::string> audioSendCodec = "OPUS";
    };
    int videoRecvWidth() const { return _details.videoRecvWidth; }
    int videoRecvHeight() const { return _details.videoRecvHeight; }
    std::optional<std::string> videoRecvCodec() const { return _details.videoRecvCodec; }
    std::optional<std::string> audioRecvCodec() const { return _details.audioRecvCodec; }
    int videoSendWidth() const { return _details.videoSendWidth; }
    int videoSendHeight() const { return _details.videoSendHeight; }
    std::optional<std::string> videoSendCodec() const { return _details.videoSendCodec; }
    std::optional<std::string> audioSendCodec() const { return _details.audioSendCodec; }

    // --- Inputs of the meeting core (the roster and the session), never of the app -----------------
    void serviceSetName(std::optional<std::string> name) { _serviceName->setValue(std::move(name)); }
    void serviceSetDropping(bool dropping) { _serviceDropping->setValue(dropping); }
    void setLeader(bool value) { _leader->setValue(value); }
    void setTalkDetected(bool value) { _talkDetected->setValue(value); }
    void setCurrentPresenter(bool value) { _currentPresenter->setValue(value); }
    void setIsEntering(bool value) { _isEntering->setValue(value); }
    void setVideoRecv(bool value) { _videoRecv->setValue(value); }
    void setConnectedToSlaveMixer(bool value) { _isConnectedToSlaveMixer->setValue(value); }
    void setAudioRecvRemoteMute(bool value) { _audioRecvRemoteMute->setValue(value); }
    void setAudioRecvLocalMute(bool value) { _audioRecvLocalMute->setValue(value); }
    void setVideoRecvRemoteMute(bool value) { _videoRecvRemoteMute->setValue(value); }
    void setVideoRecvLocalMute(bool value) { _videoRecvLocalMute->setValue(value); }
    void setCallQuality(int value) { _callQuality->setValue(value); }
    void setCallDetails(CallDetails details) { _details = std::move(details); }

private:
    std::string _guid;
    bool _isSelf;
    ParticipantEndpointType _endpointType;
    std::optional<std::string> _callguid;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _serviceName;
    std::shared_ptr<talvo::TentativeProperty<std::optional<std::string>>> _name;
    std::shared_ptr<talvo::StoredProperty<bool>> _serviceDropping;
    std::shared_ptr<talvo::TentativeProperty<bool>> _dropping;
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _braskGuid;
    std::shared_ptr<talvo::StoredProperty<bool>> _leader;
    std::shared_ptr<talvo::StoredProperty<bool>> _talkDetected;
    std::shared_ptr<talvo::StoredProperty<bool>> _currentPresenter;
    std::shared_ptr<talvo::StoredProperty<bool>> _isEntering;
    std::shared_ptr<talvo::StoredProperty<bool>> _videoRecv;
    std::shared_ptr<talvo::StoredProperty<bool>> _isConnectedToSlaveMixer;
    std::shared_ptr<talvo::StoredProperty<bool>> _audioRecvRemoteMute;
    std::shared_ptr<talvo::StoredProperty<bool>> _audioRecvLocalMute;
    std::shared_ptr<talvo::StoredProperty<bool>> _videoRecvRemoteMute;
    std::shared_ptr<talvo::StoredProperty<bool>> _videoRecvLocalMute;
    std::shared_ptr<talvo::StoredProperty<int>> _callQuality;
    CallDetails _details;
};

using ParticipantList = std::vector<std::shared_ptr<Participant>>;

} // namespace clientcore
