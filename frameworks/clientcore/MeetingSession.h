#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/clientcore/JoinInformation.h"
#include "frameworks/clientcore/JoinMode.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/ParticipantVideo.h"
#include "frameworks/talvo/Lifetime.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace basecore {
class Container;
class FeatureOverrideManagerProtocol;
} // namespace basecore
namespace foundation {
class Timer;
}
namespace simservice {
class SimMeetingSession;
struct MeetingEvent;
} // namespace simservice
namespace talvo {
template <typename T> class StoredProperty;
}

namespace clientcore {

class RDCInputInjector;

class AVDeviceManagerProtocol;
class BreakoutSessionModerationManager;
class CallConnectionManager;
class ChatManager;
class ContentReceiveManager;
class ContentShareManager;
class DominantSpeakerManager;
class GracefulDegradationManager;
class HighlightManager;
class JoinModeManager;
class LiveMeetingStateManager;
class MuteManager;
class Participant;
class PairedConnectionManager;
class PinningManager;
class PrivateChatManager;
class RDCBystanderManager;
class RDCControlleeManager;
class RDCControllerManager;
class RecordingManager;
class RosterManager;
class ResiliencyManager;
class RTPMediaStatusManager;
class ServerLayoutManager;
class SmartMeetingManager;
class StreamEnablementManager;
class VideoViewManagerWrapper;

// The meeting core's session of one meeting over the simulated service. It makes the meeting-scope
// services, registers them in its container, and turns the service's events into their state.
class MeetingSession final : public MeetingSessionProtocol,
                             public std::enable_shared_from_this<MeetingSession> {
public:
    struct Dependencies {
        std::shared_ptr<AVDeviceManagerProtocol> devices;
        std::shared_ptr<VideoViewManagerWrapper> video;
        // The features of the meeting's enterprise; absent for a meeting without one.
        std::optional<std::vector<std::string>> enterpriseFeatures;
        // The features switched on or off locally, over the enterprise's; absent: none are.
        std::shared_ptr<const basecore::FeatureOverrideManagerProtocol> featureOverrides;
        // The meeting's web address ("https://corvana.example/100200300").
        std::optional<std::string> joinLink;
        // What the service's schedule knows of the meeting.
        std::shared_ptr<const api::ScheduledMeeting> scheduledMeeting;
        // The cluster the meeting runs on, its software-download host and its social-media gateway.
        std::optional<basecore::Cluster> cluster;
        std::optional<std::string> softwareDownloadHost;
        std::optional<foundation::URL> socialMediaGatewayBaseURL;
        // The meeting's dial-in numbers, its account's phone attributes and what phones and room
        // systems answer.
        std::vector<api::AllQVXNumbersInfo> dialInNumbers;
        AttributeInfo attributes;
        SimulatedPhoneNetwork phoneNetwork;
    };

    // Makes the services and registers them in `container` (a new child of the app container).
    static std::shared_ptr<MeetingSession> create(std::shared_ptr<simservice::SimMeetingSession> live,
                                                  std::shared_ptr<basecore::Container> container,
                                                  const JoinInformation& information, JoinMode joinMode,
                                                  Dependencies dependencies);
    ~MeetingSession() override;

    // Starts the call and the meeting's script.
    void start();
    // Leaves the meeting. With a delay and moderator rights the meeting is ended for everyone then
    // (0: now); without the rights only the local participant leaves. Returns whether an end for
    // everyone was accepted.
    bool leave(std::optional<int> endForEveryoneDelaySeconds);
    // Runs once when the meeting ends by itself (the service ended it, or the connection was lost for
    // good), with the reason.
    void setEndedHandler(std::function<void(DisconnectReason)> handler)
    {
        _endedHandler = std::move(handler);
    }
    void setModeratorChangedHandler(std::function<void()> handler)
    {
        _moderatorChangedHandler = std::move(handler);
    }

    const std::shared_ptr<simservice::SimMeetingSession>& live() const { return _live; }
    std::shared_ptr<const talvo::Property<bool>> moderatorPresent() const;
    std::shared_ptr<JoinModeManager> joinModeManager() const { return _joinMode; }
    std::shared_ptr<RosterManager> rosterManager() const { return _roster; }
    std::shared_ptr<MuteManager> muteManager() const { return _mute; }
    std::shared_ptr<ChatManager> chatManager() const { return _chat; }
    std::shared_ptr<CallConnectionManager> callConnectionManager() const { return _call; }
    std::shared_ptr<LiveMeetingStateManager> liveMeetingStateManager() const { return _liveState; }

    // --- MeetingSessionProtocol ----------------------------------------------------------------
    std::shared_ptr<basecore::Container> container() const override { return _container; }
    std::string meetingID() const override;
    std::optional<std::string> meetingGUID() const override;
    std::optional<std::string> participantGUID() const override;
    foundation::WallTime timestamp() const override { return _timestamp; }
    bool selfIsModerator() const override;
    std::shared_ptr<const talvo::Property<bool>> isModerator() const override;
    std::shared_ptr<const api::ScheduledMeeting> scheduledMeeting() const override
    {
        return _dependencies.scheduledMeeting;
    }
    const MeetingFeatures& features() const override { return _features; }
    const PhoneContactInfo& phoneContactInfo() const override { return _phone; }
    const AttributeInfo& attributeInfo() const override { return _dependencies.attributes; }
    std::string meetingTitle() const override;
    std::optional<std::string> meetingJoinLink() const override { return _joinLink; }
    bool useZivuvoViews() const override { return true; }
    bool confirmBeforeLeaving() const override { return true; }
    bool muteAudioByDefault() const override { return _muteAudioByDefault; }
    bool muteVideoByDefault() const override { return _muteVideoByDefault; }
    std::optional<basecore::Cluster> cluster() const override { return _dependencies.cluster; }
    std::optional<std::string> softwareDownloadHost() const override
    {
        return _dependencies.softwareDownloadHost;
    }
    api::MeetingToken meetingToken() const override;
    std::optional<foundation::URL> socialMediaGatewayBaseURL() const override
    {
        return _dependencies.socialMediaGatewayBaseURL;
    }

private:
    void applyFeatureOverrides();
    MeetingSession(std::shared_ptr<simservice::SimMeetingSession> live,
                   std::shared_ptr<basecore::Container> container, const JoinInformation& information,
                   JoinMode joinMode, Dependencies dependencies);
    void makeServices(const JoinInformation& information, JoinMode joinMode);
    void registerServices();
    void handle(const simservice::MeetingEvent& event);
    void participantJoined(const std::string& guid);
    void handleLocalSide(const simservice::MeetingEvent& event,
                         const std::shared_ptr<Participant>& participant);
    void updateModeratorPresent();
    void updateActiveStreams();
    void deliverFrames();
    // Starts the frame clock while some sink wants frames, stops it otherwise.
    void updateFrameClock();
    // The content stream has video exactly while another participant presents.
    void updateContentStream();
    void finish(DisconnectReason reason);

    std::shared_ptr<simservice::SimMeetingSession> _live;
    std::shared_ptr<basecore::Container> _container;
    Dependencies _dependencies;
    foundation::WallTime _timestamp{};
    MeetingFeatures _features;
    PhoneContactInfo _phone;
    std::optional<std::string> _joinLink;
    bool _muteAudioByDefault = false;
    bool _muteVideoByDefault = false;
    bool _finished = false;
    bool _started = false;
    std::function<void(DisconnectReason)> _endedHandler;
    std::function<void()> _moderatorChangedHandler;
    std::shared_ptr<talvo::StoredProperty<bool>> _isModerator;
    std::shared_ptr<talvo::StoredProperty<bool>> _moderatorPresent;
    std::shared_ptr<Participant> _self;
    std::shared_ptr<foundation::Timer> _frameTimer;
    FrameSchedule _frameSchedule;

    std::shared_ptr<JoinModeManager> _joinMode;
    std::shared_ptr<StreamEnablementManager> _streams;
    std::shared_ptr<CallConnectionManager> _call;
    std::shared_ptr<RTPMediaStatusManager> _rtp;
    std::shared_ptr<GracefulDegradationManager> _degradation;
    std::shared_ptr<LiveMeetingStateManager> _liveState;
    std::shared_ptr<RosterManager> _roster;
    std::shared_ptr<MuteManager> _mute;
    std::shared_ptr<PairedConnectionManager> _paired;
    std::shared_ptr<ContentShareManager> _contentShare;
    std::shared_ptr<ContentReceiveManager> _contentReceive;
    std::shared_ptr<ServerLayoutManager> _layout;
    std::shared_ptr<RDCControllerManager> _rdcController;
    std::shared_ptr<RDCControlleeManager> _rdcControllee;
    std::shared_ptr<RDCBystanderManager> _rdcBystander;
    std::unique_ptr<RDCInputInjector> _rdcInjector;
    std::shared_ptr<ChatManager> _chat;
    std::shared_ptr<PrivateChatManager> _privateChat;
    std::shared_ptr<HighlightManager> _highlights;
    std::shared_ptr<SmartMeetingManager> _smartMeeting;
    std::shared_ptr<BreakoutSessionModerationManager> _breakout;
    int _markedHighlights = 0;
    std::shared_ptr<DominantSpeakerManager> _dominantSpeaker;
    std::shared_ptr<PinningManager> _pinning;
    std::shared_ptr<RecordingManager> _recording;
    std::shared_ptr<ResiliencyManager> _resiliency;
    talvo::Lifetime _lifetime;
};

} // namespace clientcore
