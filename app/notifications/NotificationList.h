/*
 * Declares the set of banner rules for one meeting: a bundle of services goes in, and builders
 * give back a shared UserNotification for an event or a state. Control starts at create, which
 * takes the bundle, and registerRules receives the same kind of bundle by reference, while the
 * builders have only their arguments and the fields to work from. The private helpers cover work
 * on device banners, call-control banners and participants who are still entering. The list of
 * entering participants and the subscriptions are state that outlives a single call, so changes to
 * them affect later events too.
 */
#pragma once

#include "app/notifications/BaseNotificationList.h"
#include "app/notifications/DeviceNotifications.h"
#include "frameworks/clientcore/AVDevice.h"
#include "frameworks/clientcore/Enumerations.h"

#include <memory>
#include <string>
#include <vector>

namespace basecore {
// Forward declarations are enough because these types appear below only behind shared_ptr,
// weak_ptr or references. A shared_ptr takes its deleter when it is first given the object, so
// Services and the class can be copied or destroyed here without the full definitions. A source
// file that calls into one of these types must include its header itself.
class Analytics;
}
namespace clientcore {
class AVDeviceManagerProtocol;
class ChatManagerProtocol;
class ContentShareManagerProtocol;
class GracefulDegradationManagerProtocol;
class JoinModeManagerProtocol;
class LiveMeetingStateManagerProtocol;
class MediaStatusEventEmitterProtocol;
class MeetingSessionProtocol;
class MuteManagerProtocol;
class PairedConnectionManagerProtocol;
class Participant;
class PinningManagerProtocol;
class PrivateChatManagerProtocol;
class ResiliencyManagerProtocol;
class RosterManagerProtocol;
class ServerLayoutManagerProtocol;
// Declared with struct to match the definition. Some compilers encode the keyword in mangled
// names, so a mismatch can warn or even fail to link.
struct ChatNotification;
struct PrivateChatNotification;
} // namespace clientcore

namespace app {

class ChatUIManagerProtocol;
class ContentReceiveReadyManagerProtocol;
class DeviceNotificationsManagerProtocol;
class JoinFlowUIManagerProtocol;
class NotificationDelayManagerProtocol;
class SidePanelUIManagerProtocol;
class StreamBroadcastingManagerProtocol;
struct StreamBroadcastingManagerEventMetadata;

// The meeting's banner rules: who comes and goes, chat messages, what moderators do to the user's audio,
// video and layout, echo and speaker trouble, lost phone or room-system audio, network trouble, device
// changes, received shares, broadcasts and pinned videos. One per meeting, made when the meeting
// container is filled; it works only through its rules. Main thread only.
class NotificationList final : public BaseNotificationList {
    // A pass for the constructor. std::make_shared needs a public constructor, yet outside code
    // can't name this private type, so it has to go through create. The explicit default
    // constructor matters: without it a caller could write {} for the argument and get a Token
    // without ever naming it.
    struct Token {
        explicit Token() = default;
    };

public:
    // The services it is made with, all of the meeting container.
    struct Services {
        // A member left out when a Services is filled in is a null shared_ptr, not a compile
        // error. When adding a service, update each place that builds the bundle.
        std::shared_ptr<NotifierProtocol> notifier;
        std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager;
        std::shared_ptr<clientcore::MuteManagerProtocol> muteManager;
        std::shared_ptr<clientcore::ContentShareManagerProtocol> contentShareManager;
        std::shared_ptr<clientcore::ChatManagerProtocol> chatManager;
        std::shared_ptr<clientcore::LiveMeetingStateManagerProtocol> liveMeetingStateManager;
        std::shared_ptr<clientcore::GracefulDegradationManagerProtocol> gracefulDegradationManager;
        std::shared_ptr<clientcore::AVDeviceManagerProtocol> avDeviceManager;
        std::shared_ptr<clientcore::JoinModeManagerProtocol> joinModeManager;
        std::shared_ptr<clientcore::MeetingSessionProtocol> meetingSession;
        std::shared_ptr<clientcore::ServerLayoutManagerProtocol> serverLayoutManager;
        std::shared_ptr<clientcore::PairedConnectionManagerProtocol> pairedConnectionManager;
        std::shared_ptr<ContentReceiveReadyManagerProtocol> contentReceiveReadyManager;
        std::shared_ptr<StreamBroadcastingManagerProtocol> streamBroadcastingManager;
        std::shared_ptr<clientcore::MediaStatusEventEmitterProtocol> mediaStatusEventEmitter;
        std::shared_ptr<clientcore::ResiliencyManagerProtocol> resiliencyManager;
        std::shared_ptr<JoinFlowUIManagerProtocol> joinFlowUIManager;
        std::shared_ptr<basecore::Analytics> analytics;
        std::shared_ptr<NotificationDelayManagerProtocol> notificationDelayManager;
        std::shared_ptr<clientcore::PinningManagerProtocol> pinningManager;
        std::shared_ptr<clientcore::PrivateChatManagerProtocol> privateChatManager;
        std::shared_ptr<ChatUIManagerProtocol> chatUIManager;
        std::shared_ptr<SidePanelUIManagerProtocol> sidePanelUIManager;
        std::shared_ptr<DeviceNotificationsManagerProtocol> deviceNotificationsManager;
    };

    // Takes the bundle by value so a caller can move it in and spare a reference count change for
    // each service.
    static std::shared_ptr<NotificationList> create(Services services);
    // Public only in form, since the Token argument keeps construction inside the class. No
    // shared_ptr owns the object yet while this runs.
    NotificationList(Token, Services services);

    // The builders, one per rule (public for the tests that check a banner as it is built).
    std::shared_ptr<UserNotification> participantEntering(const std::shared_ptr<clientcore::Participant>& p);
    std::shared_ptr<UserNotification> participantEntered(const std::shared_ptr<clientcore::Participant>& p);
    std::shared_ptr<UserNotification> participantLeft(const std::shared_ptr<clientcore::Participant>& p);
    // No event data is passed here. A builder whose banner concerns a particular participant, such
    // as participantLeft, takes it as an argument instead.
    std::shared_ptr<UserNotification> moderatorMutedAudio();
    std::shared_ptr<UserNotification> moderatorUnmutedAudio();
    std::shared_ptr<UserNotification> moderatorMutedVideo();
    std::shared_ptr<UserNotification> moderatorUnmutedVideo();
    std::shared_ptr<UserNotification> startedReceivingSharing();
    std::shared_ptr<UserNotification> stoppedReceivingSharing();
    std::shared_ptr<UserNotification> pstnPairedAudioDisconnected();
    std::shared_ptr<UserNotification> audioMuteOnEntry();
    std::shared_ptr<UserNotification> videoMuteOnEntry();
    std::shared_ptr<UserNotification> isHowling();
    std::shared_ptr<UserNotification> silencedHowlingConfirmation();
    std::shared_ptr<UserNotification> pairedRoomSystemDisconnected();
    // The metadata is borrowed for the length of the call. Anything a banner's later callback
    // needs from it must be copied out first.
    std::shared_ptr<UserNotification>
    streamBroadcastStarted(const StreamBroadcastingManagerEventMetadata& metadata);
    std::shared_ptr<UserNotification>
    streamBroadcastStopped(const StreamBroadcastingManagerEventMetadata& metadata);
    std::shared_ptr<UserNotification>
    receivedNewPrivateChatMessage(const clientcore::PrivateChatNotification& data);
    std::shared_ptr<UserNotification> receivedNewChatMessage(const clientcore::ChatNotification& data);
    std::shared_ptr<UserNotification> speakingWhileMuted();
    std::shared_ptr<UserNotification> speakerMuted();
    // The flag comes by reference although it is a plain bool, so a callback that outlives this
    // call must capture a copy of it. The same holds for the layouts and the device type taken by
    // const reference below.
    std::shared_ptr<UserNotification> connectedToMixer(const bool& isSlaveMixer);
    std::shared_ptr<UserNotification> moderatorPushedLayout(const clientcore::ServerLayout& layout);
    std::shared_ptr<UserNotification>
    moderatorPushedLayoutToAllParticipants(const clientcore::ServerLayout& layout);
    std::shared_ptr<UserNotification> someMediaStreamsAreDown();
    std::shared_ptr<UserNotification> inDegradedMode();
    std::shared_ptr<UserNotification> deviceAdded(const std::shared_ptr<clientcore::AVDevice>& device);
    std::shared_ptr<UserNotification> pairedDeviceAdded(const std::shared_ptr<clientcore::AVDevice>& device);
    std::shared_ptr<UserNotification> deviceAutoSelected(const std::shared_ptr<clientcore::AVDevice>& device);
    std::shared_ptr<UserNotification>
    builtInMicandSpeakerAutoSelected(const std::shared_ptr<clientcore::AVDevice>& device);
    std::shared_ptr<UserNotification>
    pairedMicandSpeakerAutoSelected(const std::shared_ptr<clientcore::AVDevice>& device);
    // Works from a device type because there may be no device to point at. The variant for a
    // removal gets the removed device itself.
    std::shared_ptr<UserNotification> noDevicesAvailable(const clientcore::DeviceType& deviceType);
    std::shared_ptr<UserNotification>
    noDevicesAvailableAfterRemovingDevice(const std::shared_ptr<clientcore::AVDevice>& device);
    std::shared_ptr<UserNotification> selfParticipantPinned();
    std::shared_ptr<UserNotification> selfParticipantUnpinned();
    std::shared_ptr<UserNotification>
    otherParticipantPinned(const std::shared_ptr<clientcore::Participant>& p);
    std::shared_ptr<UserNotification>
    otherParticipantUnpinned(const std::shared_ptr<clientcore::Participant>& p);

    // Whether a device banner of this type suits the meeting's join mode (no type: always).
    bool shouldShowNotification(std::optional<clientcore::DeviceType> deviceType) const;
    // Takes no device type, unlike the check above, so the answer can't depend on which kind of
    // device was paired.
    bool shouldShowPairedDeviceNotification() const;

    // The participants whose "Is joining the call" banner is in progress.
    const std::vector<std::string>& currentlyEnteringParticipants() const
    {
        // Returns a reference to the live list, not a snapshot. It changes as participants are
        // added or removed, so copy it before looping over code that may alter it, and don't keep
        // it beyond the life of this object.
        return _currentlyEnteringParticipants;
    }

private:
    // The bundle is borrowed, so a rule that runs later must hold its own copy of each pointer it
    // needs rather than a reference into services.
    void registerRules(const Services& services);
    // suppress is a shared property rather than a bool, so its value can be read again after this
    // call has returned. Its pointee is const: this method can read it but not set it.
    void addNotificationForEnteringParticipant(
        const basecore::EventWithMetadata<std::shared_ptr<clientcore::Participant>>& event,
        std::shared_ptr<const talvo::Property<bool>> suppress);
    // Works from the identifier alone, so a caller need not keep the participant alive to clear
    // its entry. Don't pass a reference to an element of the list itself, because erasing that
    // element would leave the argument dangling.
    void removeCurrentlyEnteringParticipant(const std::string& braskGuid);
    std::shared_ptr<UserNotification> addedDeviceBanner(const std::shared_ptr<clientcore::AVDevice>& device,
                                                        bool paired);
    std::shared_ptr<UserNotification> deviceBanner(const std::shared_ptr<clientcore::AVDevice>& device,
                                                   DeviceNotificationEvents event);
    // Both pointers are references to the caller's own. A handler that runs later needs a copy or
    // a weak_ptr, and a copy keeps the device or banner alive for as long as the handler exists.
    void registerForDismissingDeviceNotification(const std::shared_ptr<clientcore::AVDevice>& device,
                                                 const std::shared_ptr<UserNotification>& notification);
    // text is owned by the call, but icon is a borrowed C string that must stay valid while it is
    // used; a string literal always does. An empty anchor means no location is given.
    std::shared_ptr<UserNotification> callControlBanner(int timeout, std::string text, const char* icon,
                                                        bool alert, std::optional<ContextualLocation> anchor);
    // Can't serve the constructor, since shared ownership of the object begins only after
    // construction. Setup that needs a shared or weak pointer to the list has to come later.
    std::shared_ptr<NotificationList> self();

    // Only some of the services have a field in this class. Others, such as rosterManager and
    // pinningManager, are at hand only where a Services is passed, so a builder that starts to
    // need one needs a new field here.
    std::shared_ptr<clientcore::ContentShareManagerProtocol> _contentShareManager;
    std::shared_ptr<clientcore::GracefulDegradationManagerProtocol> _gracefulDegradationManager;
    std::shared_ptr<clientcore::JoinModeManagerProtocol> _joinModeManager;
    // Held weakly: the session owns the meeting container, which holds this.
    std::weak_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<clientcore::MediaStatusEventEmitterProtocol> _mediaStatusEventEmitter;
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<basecore::Analytics> _analytics;
    std::shared_ptr<ChatUIManagerProtocol> _chatUIManager;
    std::shared_ptr<SidePanelUIManagerProtocol> _sidePanelUIManager;
    std::shared_ptr<clientcore::AVDeviceManagerProtocol> _avDeviceManager;
    std::shared_ptr<DeviceNotificationsManagerProtocol> _deviceNotificationsManager;
    // Holds identifiers, not participants, so an entry keeps no participant alive. A vector
    // doesn't reject duplicates: code that adds an identifier twice must also expect to remove it
    // twice. Keep _subscriptions declared below this, because members are destroyed in reverse
    // order and it then goes first, while the list and the services still exist.
    std::vector<std::string> _currentlyEnteringParticipants;
    // The list's own subscriptions: entering participants, and the withdrawals of network and device
    // banners.
    talvo::Lifetime _subscriptions;
};

} // namespace app
