/*
 * Turns meeting events into banners: each rule ties an event or property of some manager to a
 * method that builds a UserNotification, or returns null when there is nothing to show. Rules are
 * registered once, right after construction, and sidebarFields, callControlBanner and deviceBanner
 * supply the common looks. Banners that must change or end later are reached through weak
 * pointers, and setting their timeout to 0 withdraws them. The list of entering participants is
 * state shared by the entering and entered rules, so that one arrival does not get two banners.
 */
#include "app/notifications/NotificationList.h"

#include "app/devices/DevicePreferenceManager.h"
#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/notifications/DeviceNotificationsManager.h"
#include "app/notifications/DeviceTexts.h"
#include "app/notifications/NotificationDelayManager.h"
#include "app/notifications/SmartMeetingNotificationList.h"
#include "app/notifications/UserNotification.h"
#include "app/services/AppAnalyticsEvent.h"
#include "app/services/ContainerProvider.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/services/StreamBroadcastingManagerProtocol.h"
#include "app/share/ContentReceiveReadyManager.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/GracefulDegradationManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "frameworks/clientcore/MediaStatusEventEmitter.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/PinningManager.h"
#include "frameworks/clientcore/PrivateChatManager.h"
#include "frameworks/clientcore/ResiliencyManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/ServerLayoutManager.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextCompare.h"
#include "platform/foundation/TextFormat.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/MotionAnimation.h"

#include <algorithm>

namespace app {

using clientcore::AVDevice;
using clientcore::Participant;

namespace {

// Looks the text up in its original case and uppercases the result, so the translation is what
// gets capitalized and the lookup key stays as written at the call.
std::string buttonText(std::string_view text, std::string_view comment)
{
    return foundation::Text::uppercased(foundation::localized(text, comment));
}

// Analytics is optional: with a null pointer the event is dropped, and callers need no check of
// their own.
void record(const std::shared_ptr<basecore::Analytics>& analytics, const AppAnalyticsEvent& event)
{
    if (analytics)
        analytics->track(event);
}

// Folds a missing guid into an empty string, so callers can store and compare plain strings. The
// participant is dereferenced here and must not be null.
std::string braskGuidOf(const std::shared_ptr<Participant>& participant)
{
    return participant->braskGuid()->value().value_or(std::string());
}

// Common base of the text banners in the sidebar. Callers add the secondary text, icon and actions
// before they build the notification, since the fields are moved into it.
UserNotification::Fields sidebarFields(int timeout, std::string primary)
{
    UserNotification::Fields fields;
    fields.location = NotificationLocation::sidebar;
    fields.timeout = timeout;
    fields.primaryText = std::move(primary);
    fields.primaryTextColor = Colors::darkKnight();
    return fields;
}

} // namespace

std::shared_ptr<NotificationList> NotificationList::create(Services services)
{
    // The constructor receives a copy of the services, so what it moves out is its own and
    // registerRules() still finds this set complete. Registration has to wait until make_shared
    // returns, because the rules call self().
    auto list = std::make_shared<NotificationList>(Token{}, services);
    list->registerRules(services);
    return list;
}

NotificationList::NotificationList(Token, Services services)
    : BaseNotificationList(services.notifier)
    , _contentShareManager(std::move(services.contentShareManager))
    , _gracefulDegradationManager(std::move(services.gracefulDegradationManager))
    , _joinModeManager(std::move(services.joinModeManager))
    , _meetingSession(services.meetingSession)
    , _mediaStatusEventEmitter(std::move(services.mediaStatusEventEmitter))
    , _joinFlowUIManager(std::move(services.joinFlowUIManager))
    , _analytics(std::move(services.analytics))
    , _chatUIManager(std::move(services.chatUIManager))
    , _sidePanelUIManager(std::move(services.sidePanelUIManager))
    , _avDeviceManager(std::move(services.avDeviceManager))
    , _deviceNotificationsManager(std::move(services.deviceNotificationsManager))
{
    // Registers the stored property by name once per process, with the first list built.
    static const bool reflected =
        foundation::reflectClass("NotificationList", foundation::StoredProperties<NotificationList>().add(
                                                         "currentlyEnteringParticipants",
                                                         &NotificationList::_currentlyEnteringParticipants));
    (void)reflected;
}

// The base class hands out a pointer to its own type, so it is cast back here. It must not be
// called from the constructor, when no shared pointer owns the object yet.
std::shared_ptr<NotificationList> NotificationList::self()
{
    return std::static_pointer_cast<NotificationList>(shared_from_this());
}

// Every rule, in order. The stored services are moved out of `services` by then; the others are read
// here only.
void NotificationList::registerRules(const Services& services)
{
    using List = NotificationList;
    const auto& roster = services.rosterManager->events();
    // The same silent-entry property goes to the three roster rules below, so joining, joined and
    // left banners are governed together. The property itself is passed, not its present value, so
    // a later change still counts.
    auto silentEntry = [&] { return services.liveMeetingStateManager->silentParticipantEntry(); };
    addNotificationForEnteringParticipant(roster.participantEntering, silentEntry());
    addNotification(roster.participantEntered, &List::participantEntered, silentEntry());
    addNotification(roster.participantLeft, &List::participantLeft, silentEntry());
    const auto& mute = services.muteManager->events();
    addNotification(mute.moderatorMutedAudio, &List::moderatorMutedAudio);
    addNotification(mute.moderatorUnmutedAudio, &List::moderatorUnmutedAudio);
    addNotification(mute.moderatorMutedVideo, &List::moderatorMutedVideo);
    addNotification(mute.moderatorUnmutedVideo, &List::moderatorUnmutedVideo);
    // These two come from the delay manager and not from the mute manager: it holds them until the
    // call is connected and the join flow is done.
    const auto& delays = services.notificationDelayManager->events();
    addNotification(delays.audioMuteOnEntryDefault, &List::audioMuteOnEntry);
    addNotification(delays.videoMuteOnEntryDefault, &List::videoMuteOnEntry);
    const auto& receiving = services.contentReceiveReadyManager->events();
    addNotification(receiving.startedReceivingSharing, &List::startedReceivingSharing);
    addNotification(receiving.stoppedReceivingSharing, &List::stoppedReceivingSharing);
    addNotification(services.chatManager->events().newChatMessageRecieved, &List::receivedNewChatMessage);
    addNotification(services.privateChatManager->events().newChatMessageRecieved,
                    &List::receivedNewPrivateChatMessage);
    addNotification(_gracefulDegradationManager->events().speakingWhileMuted, &List::speakingWhileMuted);
    addNotification(_gracefulDegradationManager->speakerMuted(), &List::speakerMuted);
    addNotification(_gracefulDegradationManager->howling(), &List::isHowling);
    // The confirmation follows the join flow's event and is not posted by the echo banner's
    // button, so it does not depend on how the silencing was started.
    addNotification(_joinFlowUIManager->events().silenceHowling, &List::silencedHowlingConfirmation);
    const auto& layout = services.serverLayoutManager->events();
    addNotification(layout.selfParticipantIsConnectedToMixer, &List::connectedToMixer);
    addNotification(layout.moderatorPushedLayout, &List::moderatorPushedLayout);
    addNotification(layout.moderatorPushedLayoutToAllParticipants,
                    &List::moderatorPushedLayoutToAllParticipants);
    addNotification(services.pairedConnectionManager->phoneAudioDisconnected(),
                    &List::pstnPairedAudioDisconnected);
    addNotification(_joinFlowUIManager->showRoomSystemDisconnectedNotification(),
                    &List::pairedRoomSystemDisconnected);
    const auto& broadcasts = services.streamBroadcastingManager->events();
    addNotification(broadcasts.broadcastStarted, &List::streamBroadcastStarted);
    addNotification(broadcasts.broadcastStopped, &List::streamBroadcastStopped);
    addNotification(_mediaStatusEventEmitter->events().someMediaStreamsAreDown,
                    &List::someMediaStreamsAreDown);
    addNotification(services.resiliencyManager->degradedMode(), &List::inDegradedMode);
    const auto& core = _avDeviceManager->events();
    addNotification(core.noDevicesAvailable, &List::noDevicesAvailable);
    addNotification(core.noDevicesAvailableAfterRemovingDevice, &List::noDevicesAvailableAfterRemovingDevice);
    // Device news comes from two sources: the core device manager above reports that no device is
    // left, while this one reports devices that were added or selected.
    const auto& devices = _deviceNotificationsManager->events();
    addNotification(devices.deviceAdded, &List::deviceAdded);
    addNotification(devices.pairedDeviceAdded, &List::pairedDeviceAdded);
    addNotification(devices.deviceAutoselection, &List::deviceAutoSelected);
    addNotification(devices.builtInMicAndSpeakerAutoSelection, &List::builtInMicandSpeakerAutoSelected);
    addNotification(devices.pairedMicAndSpeakerAutoSelection, &List::pairedMicandSpeakerAutoSelected);
    const auto& pins = services.pinningManager->events();
    addNotification(pins.selfParticipantPinned, &List::selfParticipantPinned);
    addNotification(pins.selfParticipantUnpinned, &List::selfParticipantUnpinned);
    addNotification(pins.otherParticipantPinned, &List::otherParticipantPinned);
    addNotification(pins.otherParticipantUnpinned, &List::otherParticipantUnpinned);
}

// --- Participants -------------------------------------------------------------------------------

// Like an event rule with a payload, but the banner goes out only in a meeting that announces
// admissions; elsewhere the participant is forgotten at once, so that its entered event shows the
// plain joined banner.
void NotificationList::addNotificationForEnteringParticipant(
    const basecore::EventWithMetadata<std::shared_ptr<Participant>>& event,
    std::shared_ptr<const talvo::Property<bool>> suppress)
{
    // Held weakly, so that the event's subscriber does not keep the list alive.
    std::weak_ptr<NotificationList> weak = self();
    event.subscribe(_subscriptions, [weak, suppress](const std::shared_ptr<Participant>& participant) {
        auto list = weak.lock();
        if (!list || !participant)
            return;
        // Called before the checks because it does more than build a banner: it also records the
        // guid and starts watching isEntering. When silent entry suppresses the banner, the guid
        // stays recorded until that watcher runs, finds the banner gone and removes it.
        auto notification = list->participantEntering(participant);
        if (suppress && suppress->value())
            return;
        auto session = list->_meetingSession.lock();
        // A session that is gone counts as one without the feature. Example with guid "g1":
        // without the feature it is recorded and erased at once, so participantEntered() finds
        // nothing and builds a banner; with the feature it stays, participantEntered() returns
        // null, and the joining banner itself changes to joined.
        if (session && session->features().enhancedPresenceSecurity)
            list->post(notification);
        else
            list->removeCurrentlyEnteringParticipant(braskGuidOf(participant));
    });
}

std::shared_ptr<UserNotification> NotificationList::participantEntering(const std::shared_ptr<Participant>& p)
{
    // Starts as a spinner with "Is joining the call" and a timeout of 10. The same banner is later
    // rewritten to "Joined the call", so a person's arrival stays in one place on screen.
    auto fields = sidebarFields(10, participantDisplayName(p));
    fields.secondaryText = foundation::localized("Is joining the call", "participant joining notification");
    fields.icon = kit::Image::named("spinner_animation");
    auto notification = std::make_shared<UserNotification>(std::move(fields));
    // Kept as a string and captured by value below, so the entry can still be erased after the
    // participant object has gone.
    const std::string guid = braskGuidOf(p);
    _currentlyEnteringParticipants.push_back(guid);

    // Each entering participant keeps its own observation, removed by its own handler.
    struct Observation {
        std::optional<talvo::UntypedProperty::Token> token;
    };
    // The handler needs the token of its own subscription, but that token exists only once
    // subscribe() has returned. The shared holder bridges this: the handler captures the holder,
    // and the token is filled in afterwards.
    auto observation = std::make_shared<Observation>();
    std::weak_ptr<NotificationList> weakList = self();
    std::weak_ptr<UserNotification> weakBanner = notification;
    std::weak_ptr<Participant> weakParticipant = p;
    std::weak_ptr<const talvo::Property<bool>> weakEntering = p->isEntering();
    // The handler does not read the property's new value: being called with the banner still alive
    // is taken to mean that the participant has joined. It refers to the list, banner, participant
    // and property weakly, since the subscription should not prolong the life of any of them.
    observation->token = p->isEntering()->subscribe([weakList, weakBanner, weakParticipant, weakEntering,
                                                     guid, observation] {
        auto list = weakList.lock();
        if (!list)
            return;
        auto banner = weakBanner.lock();
        auto participant = weakParticipant.lock();
        // The banner may have timed out or never been posted. Nothing is left to update then, but
        // the guid must still go, or the participant would go on counting as entering and a later
        // entered event would show no banner.
        if (!banner) {
            list->removeCurrentlyEnteringParticipant(guid);
            return;
        }
        if (!participant)
            return;
        // Changes the properties of the existing notification and posts nothing new.
        banner->icon->setValue(kit::Image::named("loader_complete"));
        banner->secondaryText->setValue(
            foundation::localized("Joined the call", "participant joined notification"));
        // The joined icon springs into place; 3 s after it has, the banner times out as usual.
        auto spring = kit::MotionSpringAnimation::make(kit::MotionProperty::layerScaleXY());
        // The icon grows from nothing to 1.1 times its size, so it comes to rest slightly larger
        // than drawn.
        spring->setFromValue(kit::Size{0, 0});
        spring->setToValue(kit::Size{1.1, 1.1});
        spring->springBounciness = 8;
        spring->springSpeed = 1;
        // The countdown starts from the end of the spring, whatever the flag passed in says. If
        // the spring ends 2 s after the join, the entering flag is lowered at about 5 s.
        spring->completionBlock = [weakList, weakBanner, weakParticipant, guid](bool) {
            foundation::DispatchQueue::main().asyncAfter(3.0, [weakList, weakBanner, weakParticipant, guid] {
                // Everything is locked again because three seconds have passed and the list, the
                // banner or the participant may have gone meanwhile.
                auto list = weakList.lock();
                auto banner = weakBanner.lock();
                if (!list || !banner || !weakParticipant.lock())
                    return;
                banner->participantIsEntering->setValue(false);
                list->removeCurrentlyEnteringParticipant(guid);
            });
        };
        // The animation must be in place before the flag is raised: the flag is an observable
        // property, and whoever reacts to it may read the animation straight away.
        banner->animation = spring;
        banner->participantIsEntering->setValue(true);
        // One run per arrival is enough; without this, a later change of isEntering would start
        // the animation and the countdown again. The token test covers a call made before
        // subscribe() has returned, when the holder is still empty.
        if (auto entering = weakEntering.lock(); entering && observation->token) {
            entering->unsubscribe(*observation->token);
            observation->token.reset();
        }
    });
    return notification;
}

void NotificationList::removeCurrentlyEnteringParticipant(const std::string& braskGuid)
{
    // Erases every equal entry and does nothing when there is none, so calling it twice for one
    // guid does no harm.
    std::erase(_currentlyEnteringParticipants, braskGuid);
}

std::shared_ptr<UserNotification> NotificationList::participantEntered(const std::shared_ptr<Participant>& p)
{
    // A guid still listed means that the joining banner is reporting this arrival and will turn
    // into the joined one by itself, so a second banner is left out.
    const auto& entering = _currentlyEnteringParticipants;
    if (std::find(entering.begin(), entering.end(), braskGuidOf(p)) != entering.end())
        return nullptr;
    auto fields = sidebarFields(LowPriorityTimeout, participantDisplayName(p));
    fields.secondaryText = foundation::localized("Joined the call", "participant joined notification");
    return std::make_shared<UserNotification>(std::move(fields));
}

std::shared_ptr<UserNotification> NotificationList::participantLeft(const std::shared_ptr<Participant>& p)
{
    auto fields = sidebarFields(LowPriorityTimeout, participantDisplayName(p));
    fields.secondaryText = foundation::localized("Left the call", "participant left notification");
    return std::make_shared<UserNotification>(std::move(fields));
}

// --- Chat ---------------------------------------------------------------------------------------

std::shared_ptr<UserNotification>
NotificationList::receivedNewChatMessage(const clientcore::ChatNotification& data)
{
    // An event without a message has nothing to show, and the user's own messages are not
    // announced back to them.
    if (!data.message || data.message->sentBySelf)
        return nullptr;
    UserNotification::Fields fields;
    // While the user shares anything, the banner could be seen by others, so it gives only the
    // unread count and leaves out sender and text. A count of 1 gives "1 Message", a count of 3
    // gives "3 Messages"; the two are separate strings so that each can be translated.
    if (_contentShareManager->isSharingAnything()->value()) {
        fields = sidebarFields(
            LowPriorityTimeout,
            data.unreadCount == 1
                ? foundation::Text::format(
                      foundation::localized("%d Message", "chat notification - 1 unread message"), 1)
                : foundation::Text::format(
                      foundation::localized("%d Messages", "chat notification - more than 1 unread message"),
                      data.unreadCount));
    } else {
        fields = sidebarFields(LowPriorityTimeout, data.message->senderName);
        fields.secondaryText = data.message->messageText;
    }
    fields.icon = kit::Image::named("notification_chat_grey");
    // The event brings its own action, which is tied to the whole banner and not to a button.
    fields.wholeNotificationAction = data.action;
    return std::make_shared<UserNotification>(std::move(fields));
}

std::shared_ptr<UserNotification>
NotificationList::receivedNewPrivateChatMessage(const clientcore::PrivateChatNotification& data)
{
    if (!data.message || data.message->sentBySelf)
        return nullptr;
    UserNotification::Fields fields;
    // Even the sender's name is left out while sharing. Otherwise the name is shown, but the
    // message text does not appear in either case, unlike in the banner for the common chat.
    if (_contentShareManager->isSharingAnything()->value()) {
        fields = sidebarFields(LowPriorityTimeout, foundation::localized("Private message"));
    } else {
        fields = sidebarFields(
            LowPriorityTimeout,
            foundation::Text::format(foundation::localized("Message from %@", "Private message received"),
                                     data.message->senderName));
        fields.secondaryText = foundation::localized("Private message");
    }
    fields.icon = kit::Image::named("notification_chat_grey");
    fields.showActionButtonOnHover = true;
    std::weak_ptr<NotificationList> weak = self();
    // Copied out of the event data, which is only a reference for the length of this call, while
    // the button can be pressed much later.
    auto participant = data.participant;
    NotificationAction reply;
    reply.text = buttonText("Reply", "button text to jump to sender private chat - notification");
    reply.action = [weak, participant] {
        auto list = weak.lock();
        if (!list)
            return;
        // Selects the direct messages first, then the conversation with this sender, and turns the
        // side panel to chat last, when the right conversation has already been chosen.
        list->_chatUIManager->switchToTab(ChatPanelTab::directMessages);
        list->_chatUIManager->switchToDM(participant);
        list->_sidePanelUIManager->switchToTab(SidePanelTab::chat);
    };
    fields.buttonAction = std::move(reply);
    return std::make_shared<UserNotification>(std::move(fields));
}

// --- Pinning ------------------------------------------------------------------------------------

std::shared_ptr<UserNotification> NotificationList::selfParticipantPinned()
{
    return std::make_shared<PinningNotification>(
        foundation::localized("Your video has been pinned for all participants"));
}

std::shared_ptr<UserNotification> NotificationList::selfParticipantUnpinned()
{
    return std::make_shared<PinningNotification>(foundation::localized("Your video is no longer pinned"));
}

// Banners about someone else need the participant, so they come from the factories of
// PinningNotification; those about the user are built above from a fixed text.
std::shared_ptr<UserNotification>
NotificationList::otherParticipantPinned(const std::shared_ptr<Participant>& p)
{
    return PinningNotification::otherParticipantPinned(p);
}

std::shared_ptr<UserNotification>
NotificationList::otherParticipantUnpinned(const std::shared_ptr<Participant>& p)
{
    return PinningNotification::otherParticipantUnpinned(p);
}

// --- Audio, echo, connection and network --------------------------------------------------------

std::shared_ptr<UserNotification>
NotificationList::callControlBanner(int timeout, std::string text, const char* icon, bool alert,
                                    std::optional<ContextualLocation> anchor)
{
    // Common builder for the banners at the call controls. Callers that need buttons or a close
    // action set them on the returned notification, whose properties can still be changed.
    UserNotification::Fields fields;
    fields.location = NotificationLocation::callControl;
    // Zero here means no time limit: the field keeps its default and the banner stays until
    // something ends it. That differs from setting the timeout property to 0 on a finished banner,
    // which withdraws it.
    if (timeout > 0)
        fields.timeout = timeout;
    fields.primaryText = std::move(text);
    // The alert colour is for banners that point to a problem the user is having now, such as
    // talking while muted or causing an echo; news and confirmations use the plain one.
    fields.primaryTextColor = alert ? Colors::watermelon() : Colors::darkKnight();
    if (icon)
        fields.icon = kit::Image::named(icon);
    fields.contextualLocation = anchor;
    return std::make_shared<UserNotification>(std::move(fields));
}

std::shared_ptr<UserNotification> NotificationList::moderatorMutedAudio()
{
    // Anchored to the audio button, the control whose state has just been changed by somebody
    // else. The three moderator banners after this one follow the same pattern, with the video
    // ones anchored to the video button.
    return callControlBanner(HighPriorityTimeout,
                             foundation::localized("Your microphone has been muted by the moderator"),
                             "mic_off", false, ContextualLocation::audioControlButton);
}

std::shared_ptr<UserNotification> NotificationList::moderatorUnmutedAudio()
{
    return callControlBanner(HighPriorityTimeout,
                             foundation::localized("Your microphone has been unmuted by the moderator"),
                             "mic", false, ContextualLocation::audioControlButton);
}

std::shared_ptr<UserNotification> NotificationList::moderatorMutedVideo()
{
    return callControlBanner(HighPriorityTimeout,
                             foundation::localized("Your video has been muted by the moderator"),
                             "camera_off", false, ContextualLocation::videoControlButton);
}

std::shared_ptr<UserNotification> NotificationList::moderatorUnmutedVideo()
{
    return callControlBanner(HighPriorityTimeout,
                             foundation::localized("Your video has been unmuted by the moderator"), "camera",
                             false, ContextualLocation::videoControlButton);
}

std::shared_ptr<UserNotification> NotificationList::audioMuteOnEntry()
{
    // Describes a setting of the meeting and not a moderator's act, so unlike the moderator
    // banners it has no anchor. The video counterpart below does the same.
    return callControlBanner(HighPriorityTimeout,
                             foundation::localized("This meeting is set to mute audio by default"), "mic_off",
                             false, std::nullopt);
}

std::shared_ptr<UserNotification> NotificationList::videoMuteOnEntry()
{
    return callControlBanner(HighPriorityTimeout,
                             foundation::localized("This meeting is set to mute video by default"),
                             "camera_off", false, std::nullopt);
}

std::shared_ptr<UserNotification> NotificationList::speakingWhileMuted()
{
    return callControlBanner(HighPriorityTimeout,
                             foundation::localized("Are you trying to talk? You are muted."), "mic_off", true,
                             ContextualLocation::audioControlButton);
}

std::shared_ptr<UserNotification> NotificationList::speakerMuted()
{
    // No time limit, as the problem lasts until the speaker is turned on. The user can press the
    // button or close the banner, and the two are recorded as different analytics events.
    auto notification =
        callControlBanner(0, foundation::localized("Can't hear? Your speaker is turned off."),
                          "notification_speaker_muted_red", true, ContextualLocation::audioControlButton);
    std::weak_ptr<NotificationList> weak = self();
    NotificationAction turnOn;
    turnOn.text = buttonText("Turn on", "button text to turn on speakers - notification");
    turnOn.animatedDismiss = true;
    // The action lives in the banner, which may outlast this list, so the list is locked on each
    // press and a late press does nothing.
    turnOn.action = [weak] {
        auto list = weak.lock();
        if (!list)
            return;
        record(list->_analytics, AppAnalyticsEvent::unmuteSpeakerFromNotification);
        list->_gracefulDegradationManager->turnSpeakerOn();
    };
    notification->buttonAction->setValue(std::move(turnOn));
    notification->closeAction->setValue(CloseNotificationAction{[weak] {
        if (auto list = weak.lock())
            record(list->_analytics, AppAnalyticsEvent::speakerMutedNotificationClosed);
    }});
    return notification;
}

std::shared_ptr<UserNotification> NotificationList::isHowling()
{
    // A question with two answers: "Yes" silences the computer audio through the join flow, while
    // closing the banner only records the dismissal and leaves the audio as it is.
    auto notification = callControlBanner(0, foundation::localized("Are you hearing an echo?"),
                                          "notification_echo", true, ContextualLocation::audioControlButton);
    std::weak_ptr<NotificationList> weak = self();
    NotificationAction yes;
    yes.text = buttonText("Yes", "button text to indicate your computer audio will be muted");
    yes.animatedDismiss = true;
    yes.action = [weak] {
        auto list = weak.lock();
        if (!list)
            return;
        record(list->_analytics, AppAnalyticsEvent::howlingNotificationAudioDisabled);
        // No confirmation is posted from here; it arrives through the join flow's silenceHowling
        // event, registered in registerRules().
        list->_joinFlowUIManager->silenceHowling();
    };
    notification->buttonAction->setValue(std::move(yes));
    notification->closeAction->setValue(CloseNotificationAction{[weak] {
        if (auto list = weak.lock())
            record(list->_analytics, AppAnalyticsEvent::howlingNotificationUserDismissed);
    }});
    return notification;
}

std::shared_ptr<UserNotification> NotificationList::silencedHowlingConfirmation()
{
    auto notification = callControlBanner(
        LowPriorityTimeout,
        foundation::localized("We have disconnected your computer audio because you were causing echo"),
        nullptr, false, ContextualLocation::audioControlButton);
    // An empty close action is still a value, unlike the unset one of the moderator banners: there
    // is a close action, but it has nothing further to do.
    notification->closeAction->setValue(CloseNotificationAction{});
    return notification;
}

std::shared_ptr<UserNotification> NotificationList::pstnPairedAudioDisconnected()
{
    return callControlBanner(
        HighPriorityTimeout,
        foundation::localized("Phone disconnected. Click on the mic icon to listen and talk."),
        "notification_exclamation", false, std::nullopt);
}

std::shared_ptr<UserNotification> NotificationList::pairedRoomSystemDisconnected()
{
    // Has no time limit because rejoining is left to the user: the banner offers the button for as
    // long as it is up, and an empty close action for those who don't want to reconnect.
    auto notification = callControlBanner(0, foundation::localized("The room system has disconnected"),
                                          "notification_exclamation", false, std::nullopt);
    std::weak_ptr<NotificationList> weak = self();
    NotificationAction rejoin;
    rejoin.text = buttonText("Rejoin", "button text to reconnect room system - notification");
    rejoin.action = [weak] {
        if (auto list = weak.lock())
            list->_joinFlowUIManager->reconnectToRoomSystem();
    };
    notification->buttonAction->setValue(std::move(rejoin));
    notification->closeAction->setValue(CloseNotificationAction{});
    return notification;
}

// Stays until the streams are back or the call reconnects, whichever comes first.
std::shared_ptr<UserNotification> NotificationList::someMediaStreamsAreDown()
{
    auto notification =
        callControlBanner(0,
                          foundation::localized("Resolving network issues\u2026",
                                                "banner shown when at least one RTP media stream is down"),
                          "spinner_animation", false, std::nullopt);
    std::weak_ptr<UserNotification> weakBanner = notification;
    // Setting the timeout to 0 ends the banner. The first of the two events finds no timeout and
    // sets it; if the other one follows while the banner still exists, it finds a value and leaves
    // it alone.
    auto withdraw = [weakBanner] {
        auto banner = weakBanner.lock();
        if (banner && !banner->timeout->value())
            banner->timeout->setValue(0);
    };
    const auto& media = _mediaStatusEventEmitter->events();
    // Each outage builds a new banner with its own pair of handlers, so one call per handler is
    // enough. A handler left over from an earlier outage holds only a weak pointer and does
    // nothing once its banner has gone.
    media.allMediaStreamsAreUp.subscribeOnce(_subscriptions, withdraw);
    media.allMediaStreamsAreDownAndCallIsReconnecting.subscribeOnce(_subscriptions, withdraw);
    return notification;
}

std::shared_ptr<UserNotification> NotificationList::inDegradedMode()
{
    auto notification = callControlBanner(
        0,
        foundation::localized(
            "We are experiencing technical difficulties; some features or notifications may not work"),
        "notification_exclamation", false, std::nullopt);
    // The degraded state has no known end, so the banner gets no time limit, and the close action
    // lets the user put it away.
    notification->closeAction->setValue(CloseNotificationAction{});
    return notification;
}

// --- Sharing, layout and broadcast --------------------------------------------------------------

std::shared_ptr<UserNotification> NotificationList::startedReceivingSharing()
{
    return callControlBanner(LowPriorityTimeout,
                             foundation::localized("You have started receiving screen share"), nullptr, false,
                             ContextualLocation::screenShareControlButton);
}

std::shared_ptr<UserNotification> NotificationList::stoppedReceivingSharing()
{
    return callControlBanner(LowPriorityTimeout,
                             foundation::localized("You have stopped receiving screen share"), nullptr, false,
                             ContextualLocation::screenShareControlButton);
}

std::shared_ptr<UserNotification> NotificationList::connectedToMixer(const bool& isSlaveMixer)
{
    // The flag selects between opposite messages: true says that the layout controls are
    // unavailable and carries an icon, false says that they are back and carries none.
    if (isSlaveMixer)
        return callControlBanner(
            LowPriorityTimeout,
            foundation::localized("Layout controls are currently not available.", "on slave mixer"),
            "notification_exclamation_grey", false, std::nullopt);
    return callControlBanner(LowPriorityTimeout,
                             foundation::localized("Layout controls have been restored.", "on master mixer"),
                             nullptr, false, std::nullopt);
}

std::shared_ptr<UserNotification>
NotificationList::moderatorPushedLayout(const clientcore::ServerLayout& layout)
{
    // The enumerators and the names shown to users differ: currentSpeaker is Speaker View,
    // continuousPresence is People View and constantPresence is Gallery View. The texts are whole
    // sentences, as they also serve as lookup keys, so changing one here means changing its
    // translations too.
    const char* text = nullptr;
    switch (layout) {
    case clientcore::ServerLayout::currentSpeaker:
        text = "Your video layout has been changed to Speaker View by the moderator";
        break;
    case clientcore::ServerLayout::continuousPresence:
        text = "Your video layout has been changed to People View by the moderator";
        break;
    case clientcore::ServerLayout::constantPresence:
        text = "Your video layout has been changed to Gallery View by the moderator";
        break;
    // Filmstrip has no text of its own, so a change to it goes unannounced.
    case clientcore::ServerLayout::filmstrip:
        return nullptr;
    }
    // Catches a value outside the enumerators, for which the switch sets no text; a null pointer
    // must not reach the lookup.
    if (!text)
        return nullptr;
    return callControlBanner(HighPriorityTimeout, foundation::localized(text), nullptr, false, std::nullopt);
}

std::shared_ptr<UserNotification>
NotificationList::moderatorPushedLayoutToAllParticipants(const clientcore::ServerLayout& layout)
{
    // The counterpart for the moderator who pushed the layout: the same mapping and the same
    // silence for filmstrip, but worded as a confirmation for all participants.
    const char* text = nullptr;
    switch (layout) {
    case clientcore::ServerLayout::currentSpeaker:
        text = "Speaker View layout has been applied for all participants";
        break;
    case clientcore::ServerLayout::continuousPresence:
        text = "People View layout has been applied for all participants";
        break;
    case clientcore::ServerLayout::constantPresence:
        text = "Gallery View layout has been applied for all participants";
        break;
    case clientcore::ServerLayout::filmstrip:
        return nullptr;
    }
    if (!text)
        return nullptr;
    return callControlBanner(
        HighPriorityTimeout,
        foundation::localized(text,
                              "Confirmation notification for the moderator who pushed the video layout"),
        nullptr, false, std::nullopt);
}

std::shared_ptr<UserNotification>
NotificationList::streamBroadcastStarted(const StreamBroadcastingManagerEventMetadata& metadata)
{
    // Only this destination is tested for, and whatever else comes is worded as Workplace, so a
    // new destination needs its own branch here and in streamBroadcastStopped(). With the
    // moderator flag this makes four whole sentences, since a sentence put together from parts
    // could not be translated reliably.
    const bool facebook = metadata.destination == BroadcastDestination::facebookLive;
    std::string text;
    if (facebook && metadata.isModerator)
        text = foundation::localized("You are broadcasting on Facebook Live",
                                     "Moderator banner for Facebook Live broadcast start");
    else if (facebook)
        text = foundation::localized("This meeting is being broadcast on Facebook Live",
                                     "An indication of a Facebook Live broadcast start");
    else if (metadata.isModerator)
        text = foundation::localized("You are broadcasting on Workplace",
                                     "Moderator banner for Workplace broadcast start");
    else
        text = foundation::localized("This meeting is being broadcast on Workplace",
                                     "An indication of a Workplace broadcast start");
    return callControlBanner(LowPriorityTimeout, std::move(text), nullptr, false, std::nullopt);
}

std::shared_ptr<UserNotification>
NotificationList::streamBroadcastStopped(const StreamBroadcastingManagerEventMetadata& metadata)
{
    // Makes the same choice of four as the start banner; the two methods have to be kept in step.
    const bool facebook = metadata.destination == BroadcastDestination::facebookLive;
    std::string text;
    if (facebook && metadata.isModerator)
        text = foundation::localized("Your broadcast to Facebook Live has stopped",
                                     "Moderator banner for Facebook Live broadcast stop");
    else if (facebook)
        text = foundation::localized("The broadcast to Facebook Live has stopped",
                                     "Non-moderator banner for Facebook Live broadcast stop");
    else if (metadata.isModerator)
        text = foundation::localized("Your broadcast to Workplace has stopped",
                                     "Moderator banner for Workplace broadcast stop");
    else
        text = foundation::localized("The broadcast to Workplace has stopped",
                                     "Non-moderator banner for Workplace broadcast stop");
    return callControlBanner(LowPriorityTimeout, std::move(text), nullptr, false, std::nullopt);
}

// --- Devices ------------------------------------------------------------------------------------

bool NotificationList::shouldShowNotification(std::optional<clientcore::DeviceType> deviceType) const
{
    // With no known type there is no permission to test, so the banner is allowed.
    if (!deviceType)
        return true;
    // Reads the join mode at the time of the event, so a change during the meeting takes effect
    // with the next device banner. Previewing allows the banner for any type. Example: a mode that
    // allows only audio receive, without preview, shows speaker banners but hides those for
    // cameras and microphones.
    auto mode = [this] { return _joinModeManager->joinMode()->value(); };
    switch (*deviceType) {
    case clientcore::DeviceType::camera:
        return mode().allowVideoSend() || mode().previewSend();
    case clientcore::DeviceType::speaker:
        return mode().allowAudioReceive() || mode().previewSend();
    case clientcore::DeviceType::microphone:
        return mode().allowAudioSend() || mode().previewSend();
    }
    // Reached only by a value outside the enumerators, which is treated like a missing type.
    return true;
}

bool NotificationList::shouldShowPairedDeviceNotification() const
{
    // A headset serves both directions, so either one is enough. In a mode that only receives
    // audio, a headset is announced although a microphone alone would not be.
    auto mode = [this] { return _joinModeManager->joinMode()->value(); };
    return mode().allowAudioSend() || mode().allowAudioReceive() || mode().previewSend();
}

std::shared_ptr<UserNotification> NotificationList::deviceBanner(const std::shared_ptr<AVDevice>& device,
                                                                 DeviceNotificationEvents event)
{
    // Shared by the banners whose text follows from device and event. A null device counts as one
    // without a type and so passes the filter; a filtered banner is dropped by returning null.
    auto notification = std::make_shared<DeviceNotification>(device, NotificationLocation::sidebar, event);
    if (!shouldShowNotification(device ? device->deviceType() : std::nullopt))
        return nullptr;
    return notification;
}

std::shared_ptr<UserNotification>
NotificationList::noDevicesAvailable(const clientcore::DeviceType& deviceType)
{
    // This event carries only a type, as no device exists. The banner is therefore built on a null
    // device and its text is set from the type afterwards.
    auto notification = std::make_shared<DeviceNotification>(nullptr, NotificationLocation::sidebar,
                                                             DeviceNotificationEvents::noDevicesAvailable);
    notification->primaryText->setValue(noDeviceMessage(deviceType));
    if (!shouldShowNotification(deviceType))
        return nullptr;
    return notification;
}

std::shared_ptr<UserNotification>
NotificationList::noDevicesAvailableAfterRemovingDevice(const std::shared_ptr<AVDevice>& device)
{
    // The device passed is the one that was just removed, which gives the banner its type. The
    // same event also withdraws that device's added banner, through
    // registerForDismissingDeviceNotification().
    return deviceBanner(device, DeviceNotificationEvents::noDevicesAvailableAfterRemovingDevice);
}

std::shared_ptr<UserNotification>
NotificationList::deviceAutoSelected(const std::shared_ptr<AVDevice>& device)
{
    return deviceBanner(device, DeviceNotificationEvents::deviceAutoSelected);
}

std::shared_ptr<UserNotification>
NotificationList::builtInMicandSpeakerAutoSelected(const std::shared_ptr<AVDevice>& device)
{
    return deviceBanner(device, DeviceNotificationEvents::builtInMicAndSpeakerAutoSelected);
}

std::shared_ptr<UserNotification>
NotificationList::pairedMicandSpeakerAutoSelected(const std::shared_ptr<AVDevice>& device)
{
    // Filtered by the type of the one device in the event, like the other selection banners; the
    // wider headset test is used only for added devices.
    return deviceBanner(device, DeviceNotificationEvents::pairedMicAndSpeakerAutoSelected);
}

std::shared_ptr<UserNotification> NotificationList::addedDeviceBanner(const std::shared_ptr<AVDevice>& device,
                                                                      bool paired)
{
    // Must come first: the type and the identifier are read from the device below without another
    // check.
    if (!device)
        return nullptr;
    // Resolved from the app's container each time a device is added; it is not among the services
    // given to the list.
    auto preference = appContainer()->resolveRequired<DevicePreferenceManagerProtocol>();
    auto notification =
        DeviceAddedNotification::create(device, NotificationLocation::sidebar,
                                        paired ? DeviceAddedNotificationEvents::pairedDeviceAdded
                                               : DeviceAddedNotificationEvents::deviceAdded,
                                        std::move(preference));
    notification->setupButtonAction();
    // Done before it is decided whether to show the banner. If null is returned, the notification
    // dies here and the handlers find their weak pointer empty.
    registerForDismissingDeviceNotification(device, notification);
    const bool show =
        paired ? shouldShowPairedDeviceNotification() : shouldShowNotification(device->deviceType());
    return show ? notification : nullptr;
}

std::shared_ptr<UserNotification> NotificationList::deviceAdded(const std::shared_ptr<AVDevice>& device)
{
    return addedDeviceBanner(device, false);
}

std::shared_ptr<UserNotification> NotificationList::pairedDeviceAdded(const std::shared_ptr<AVDevice>& device)
{
    return addedDeviceBanner(device, true);
}

void NotificationList::registerForDismissingDeviceNotification(
    const std::shared_ptr<AVDevice>& device, const std::shared_ptr<UserNotification>& notification)
{
    std::weak_ptr<UserNotification> weakNotification = notification;
    // Compared by identifier and not by pointer, so the removal is recognized even when the event
    // carries another object for the same device.
    const std::string identifier = device->identifier();
    // Withdraws the banner only for its own device. With banners for A and B, removing B calls
    // both handlers: B's matches and sets the timeout to 0, while A's sees another identifier and
    // leaves its banner up.
    auto withdraw = [weakNotification, identifier](const std::shared_ptr<AVDevice>& removed) {
        auto banner = weakNotification.lock();
        if (banner && removed && removed->identifier() == identifier)
            banner->timeout->setValue(0);
    };
    const auto& core = _avDeviceManager->events();
    // Plain subscriptions, not subscribeOnce: the removal of some other device would use up a
    // single call, and the banner would then miss the removal of its own. Both events are watched,
    // so the banner goes whether or not another device remains.
    core.deviceRemoved.subscribe(_subscriptions, withdraw);
    core.noDevicesAvailableAfterRemovingDevice.subscribe(_subscriptions, withdraw);
}

} // namespace app
