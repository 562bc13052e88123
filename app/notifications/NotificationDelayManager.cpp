/*
 * Joins call state, join-flow state, the meeting's mute defaults and the mute controls into one
 * readiness property for video and one for audio. When a property turns true, its handler raises
 * the matching event, unless a stored flag says that has already happened. A third handler watches
 * the call state and clears both flags on reconnecting. The wiring is done after construction,
 * because the handlers need a weak pointer to the finished object.
 */
#include "app/notifications/NotificationDelayManager.h"

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/MuteControlManager.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

using clientcore::CallStates;

std::shared_ptr<NotificationDelayManager> NotificationDelayManager::create(
    std::shared_ptr<clientcore::MuteManagerProtocol> muteManager,
    std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession,
    std::shared_ptr<clientcore::MuteControlManagerProtocol> muteControlManager,
    std::shared_ptr<clientcore::CallConnectionManagerProtocol> callConnectionManager,
    std::shared_ptr<JoinFlowUIManagerProtocol> joinFlowUIManager)
{
    auto manager = std::make_shared<NotificationDelayManager>(
        Token{}, std::move(muteManager), std::move(meetingSession), std::move(muteControlManager),
        std::move(callConnectionManager), std::move(joinFlowUIManager));
    // Cannot move into the constructor: weak_from_this() gives an empty pointer until make_shared
    // has finished, and the handlers would then never lock it.
    manager->start();
    return manager;
}

NotificationDelayManager::NotificationDelayManager(
    Token, std::shared_ptr<clientcore::MuteManagerProtocol> muteManager,
    std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession,
    std::shared_ptr<clientcore::MuteControlManagerProtocol> muteControlManager,
    std::shared_ptr<clientcore::CallConnectionManagerProtocol> callConnectionManager,
    std::shared_ptr<JoinFlowUIManagerProtocol> joinFlowUIManager)
    : _muteManager(std::move(muteManager))
    , _meetingSession(std::move(meetingSession))
    , _muteControlManager(std::move(muteControlManager))
    , _callConnectionManager(std::move(callConnectionManager))
    , _joinFlowUIManager(std::move(joinFlowUIManager))
{
    // A function-local static, so the class is registered once, when the first instance is built.
    static const bool reflected = foundation::reflectClass(
        "NotificationDelayManager",
        foundation::StoredProperties<NotificationDelayManager>()
            .add("didShowVideoMuteOnEntryNotification",
                 &NotificationDelayManager::_didShowVideoMuteOnEntryNotification)
            .add("didShowAudioMuteOnEntryNotification",
                 &NotificationDelayManager::_didShowAudioMuteOnEntryNotification)
            .add("videoMuteOnEntryReady", &NotificationDelayManager::_videoMuteOnEntryReady)
            .add("audioMuteOnEntryReady", &NotificationDelayManager::_audioMuteOnEntryReady));
    (void)reflected;
}

void NotificationDelayManager::start()
{
    // The session is needed only for these two reads. If it is already gone, both defaults are
    // false and neither property can become ready.
    auto session = _meetingSession.lock();
    const bool audioDefault = session && session->muteAudioByDefault();
    const bool videoDefault = session && session->muteVideoByDefault();
    auto callState = _callConnectionManager->callState();
    auto joinFlowState = _joinFlowUIManager->state();
    // Captures the default by value, since the property outlives start(). With a default of true,
    // connected + done + control there gives true; if the flow is not yet done the result is false
    // until it is.
    auto ready = [&](bool meetingDefault, const std::shared_ptr<const talvo::Property<bool>>& control) {
        return talvo::derive(callState, joinFlowState, control,
                             [meetingDefault](CallStates call, JoinFlowUIState flow, bool controlThere) {
                                 return call == CallStates::connected && meetingDefault && controlThere &&
                                        flow == JoinFlowUIState::done;
                             });
    };
    // Video's control flag is the one that also decides whether the video control shows.
    _videoMuteOnEntryReady = ready(videoDefault, _muteControlManager->videoAvailable());
    _audioMuteOnEntryReady = ready(audioDefault, _muteControlManager->audioConnected());

    std::weak_ptr<NotificationDelayManager> weak = weak_from_this();
    _updater.onTransition(_videoMuteOnEntryReady, [weak](const std::optional<bool>&, const bool& isReady) {
        auto self = weak.lock();
        if (!self || !isReady || self->_didShowVideoMuteOnEntryNotification->value())
            return;
        // Set before the trigger, so that a handler which makes readiness change again finds the
        // flag already up and cannot raise the event twice.
        self->_didShowVideoMuteOnEntryNotification->setValue(true);
        self->_events.videoMuteOnEntryDefault.trigger();
    });
    _updater.onTransition(_audioMuteOnEntryReady, [weak](const std::optional<bool>&, const bool& isReady) {
        auto self = weak.lock();
        if (!self || !isReady || self->_didShowAudioMuteOnEntryNotification->value())
            return;
        self->_didShowAudioMuteOnEntryNotification->setValue(true);
        self->_events.audioMuteOnEntryDefault.trigger();
    });
    // Reconnecting arms both again.
    _updater.onTransition(callState, [weak](const std::optional<CallStates>&, const CallStates& state) {
        auto self = weak.lock();
        if (!self || state != CallStates::reconnecting)
            return;
        // Clearing the flags raises nothing by itself. Reconnecting also makes readiness false, as
        // the call is no longer connected; when it returns to connected with the other conditions
        // still met, readiness turns true and the event is raised again.
        self->_didShowVideoMuteOnEntryNotification->setValue(false);
        self->_didShowAudioMuteOnEntryNotification->setValue(false);
    });
}

} // namespace app
