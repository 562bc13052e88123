#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace clientcore {
class CallConnectionManagerProtocol;
class MeetingSessionProtocol;
class MuteControlManagerProtocol;
class MuteManagerProtocol;
} // namespace clientcore

namespace app {

class JoinFlowUIManagerProtocol;

class NotificationDelayManagerEvents final {
public:
    // Time to tell that the meeting mutes audio (video) on entry.
    basecore::Event audioMuteOnEntryDefault;
    basecore::Event videoMuteOnEntryDefault;
};

class NotificationDelayManagerProtocol {
public:
    virtual ~NotificationDelayManagerProtocol() = default;
    virtual const NotificationDelayManagerEvents& events() const = 0;
};

// Holds the mute-on-entry banners back until they make sense: each event is raised once the call is
// connected, the audio selection after the join is done, the meeting mutes that kind on entry (read once,
// at construction) and its mute control is there; then not again until the call has gone through
// reconnecting. Audio and video are independent. Meeting scope; main thread only.
class NotificationDelayManager final : public NotificationDelayManagerProtocol,
                                       public std::enable_shared_from_this<NotificationDelayManager> {
    struct Token {
        explicit Token() = default;
    };

public:
    static std::shared_ptr<NotificationDelayManager>
    create(std::shared_ptr<clientcore::MuteManagerProtocol> muteManager,
           std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession,
           std::shared_ptr<clientcore::MuteControlManagerProtocol> muteControlManager,
           std::shared_ptr<clientcore::CallConnectionManagerProtocol> callConnectionManager,
           std::shared_ptr<JoinFlowUIManagerProtocol> joinFlowUIManager);

    NotificationDelayManager(Token, std::shared_ptr<clientcore::MuteManagerProtocol> muteManager,
                             std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession,
                             std::shared_ptr<clientcore::MuteControlManagerProtocol> muteControlManager,
                             std::shared_ptr<clientcore::CallConnectionManagerProtocol> callConnectionManager,
                             std::shared_ptr<JoinFlowUIManagerProtocol> joinFlowUIManager);

    const NotificationDelayManagerEvents& events() const override { return _events; }

private:
    void start();

    std::shared_ptr<clientcore::MuteManagerProtocol> _muteManager;
    // Held weakly: the session owns the meeting container, which holds this.
    std::weak_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<clientcore::MuteControlManagerProtocol> _muteControlManager;
    std::shared_ptr<clientcore::CallConnectionManagerProtocol> _callConnectionManager;
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<talvo::StoredProperty<bool>> _didShowVideoMuteOnEntryNotification =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _didShowAudioMuteOnEntryNotification =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<bool>> _videoMuteOnEntryReady;
    std::shared_ptr<const talvo::Property<bool>> _audioMuteOnEntryReady;
    NotificationDelayManagerEvents _events;
    talvo::TalvoUpdater _updater;
};

} // namespace app
