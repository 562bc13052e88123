/*
 * Runs the real in-meeting notification list against managers and fakes that a test can drive
 * directly. A test changes a manager or triggers a fake's event, the list reacts by posting to the
 * notifier, and the fixture gathers what arrives for the three in-meeting places in one vector.
 * The list is built on the first call of list(), so state set earlier is what it finds at
 * creation, and state set later reaches it as a change. Requests to open a chat or a panel tab end
 * up as text in logs which a test can compare.
 */
#pragma once

#include "tests/app/notifications/NotificationsFixture.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/notifications/NotificationDelayManager.h"
#include "app/notifications/NotificationList.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/services/StreamBroadcastingManagerProtocol.h"
#include "app/share/ContentReceiveReadyManager.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/GracefulDegradationManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/LiveMeetingStateManager.h"
#include "frameworks/clientcore/MediaStatusEventEmitter.h"
#include "frameworks/clientcore/MuteManager.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/PinningManager.h"
#include "frameworks/clientcore/PrivateChatManager.h"
#include "frameworks/clientcore/ResiliencyManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/ServerLayoutManager.h"

#include <memory>
#include <string>
#include <vector>

namespace notificationstest {

using apptest::FakeJoinFlow;

// The join flow with its audio selection open, where a meeting starts.
inline std::shared_ptr<FakeJoinFlow> joinFlowInAudioSelection()
{
    return std::make_shared<FakeJoinFlow>(app::JoinFlowUIState::audioSelection);
}

// The protocol shows the events as const, while the public member lets a test trigger them.
// FakeMediaStatus and FakeDelay are built the same way.
class FakeReceiveReady final : public app::ContentReceiveReadyManagerProtocol {
public:
    const app::ContentReceiveReadyEvents& events() const override { return readyEvents; }
    app::ContentReceiveReadyEvents readyEvents;
};

// No broadcast ever runs here: starting and stopping do nothing, both permissions are refused and
// the destination stays empty. A test that needs a broadcast event triggers it on broadcastEvents.
class FakeBroadcasting final : public app::StreamBroadcastingManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<std::optional<app::BroadcastDestination>>>
    broadcastDestination() const override
    {
        return _destination;
    }
    app::StreamBroadcastingManagerEvents& events() override { return broadcastEvents; }
    bool isAllowedToBroadcast(app::BroadcastDestination) const override { return false; }
    bool isAllowedToStopBroadcast() const override { return false; }
    void startBroadcasting(app::BroadcastDestination) override {}
    void stopBroadcasting() override {}
    app::StreamBroadcastingManagerEvents broadcastEvents;

private:
    std::shared_ptr<talvo::StoredProperty<std::optional<app::BroadcastDestination>>> _destination =
        std::make_shared<talvo::StoredProperty<std::optional<app::BroadcastDestination>>>(std::nullopt);
};

class FakeMediaStatus final : public clientcore::MediaStatusEventEmitterProtocol {
public:
    const clientcore::MediaStatusEventEmitterEvents& events() const override { return mediaEvents; }
    clientcore::MediaStatusEventEmitterEvents mediaEvents;
};

// Has no timer of its own, so a delay ends when the test triggers the event and not when the clock
// moves.
class FakeDelay final : public app::NotificationDelayManagerProtocol {
public:
    const app::NotificationDelayManagerEvents& events() const override { return delayEvents; }
    app::NotificationDelayManagerEvents delayEvents;
};

// The chat tab and the side panel, which record what they are asked to show.
class FakeChatUI final : public app::ChatUIManagerProtocol {
public:
    // Separate from the side panel's log, so the order between a chat call and a panel call can't
    // be read from the two.
    std::vector<std::string> calls;
    std::shared_ptr<const talvo::Property<app::ChatPanelTab>> currentTab() const override { return _tab; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentDMPartner() const override
    {
        return _partner;
    }
    std::shared_ptr<const talvo::Property<bool>> isPrivateChatAvailable() const override { return _yes; }
    std::shared_ptr<const talvo::Property<bool>> hasUnreadEveryoneChats() const override { return _no; }
    std::shared_ptr<const talvo::Property<bool>> hasUnreadDirectMessages() const override { return _no; }
    std::shared_ptr<const talvo::Property<int>> totalUnreadCount() const override { return _unread; }
    void
    connectAutomaticallyClearUnreadCountForCurrentTab(std::shared_ptr<const talvo::Property<bool>>) override
    {
    }
    // Records the request but leaves currentTab() at everyone, unlike FakeSidePanel, whose tab
    // follows. Whatever is not directMessages is logged as "chat: everyone".
    void switchToTab(app::ChatPanelTab tab) override
    {
        calls.push_back(tab == app::ChatPanelTab::directMessages ? "chat: direct messages"
                                                                 : "chat: everyone");
    }
    void switchToDMList() override { calls.push_back("chat: direct-message list"); }
    void switchToDM(std::shared_ptr<clientcore::Participant> participant) override
    {
        // A participant without a name is logged as "?". The participant itself must not be null,
        // since it is dereferenced here.
        calls.push_back("chat: conversation with " + participant->name()->value().value_or("?"));
    }

private:
    std::shared_ptr<talvo::StoredProperty<app::ChatPanelTab>> _tab =
        std::make_shared<talvo::StoredProperty<app::ChatPanelTab>>(app::ChatPanelTab::everyone);
    // Stays null, even after switchToDM(), so no conversation ever counts as the open one.
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>> _partner =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>>(nullptr);
    std::shared_ptr<talvo::StoredProperty<bool>> _yes = std::make_shared<talvo::StoredProperty<bool>>(true);
    // One property answers for both unread flags, so giving it a setter would change the two
    // together.
    std::shared_ptr<talvo::StoredProperty<bool>> _no = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<int>> _unread = std::make_shared<talvo::StoredProperty<int>>(0);
};

// Writes to a log owned jointly with the fixture, so a test can read the calls through panelCalls
// without going through the panel. The log must not be null, because switchToTab() writes to it
// unchecked.
class FakeSidePanel final : public app::SidePanelUIManagerProtocol {
public:
    std::shared_ptr<std::vector<std::string>> calls;
    explicit FakeSidePanel(std::shared_ptr<std::vector<std::string>> log)
        : calls(std::move(log))
    {
    }
    std::shared_ptr<const talvo::Property<app::SidePanelTab>> currentTab() const override { return _tab; }
    // Stays false even after switchToTab() has chosen a tab; code that looks here sees a closed
    // panel throughout.
    std::shared_ptr<const talvo::Property<bool>> isSidePanelOpen() const override { return _no; }
    std::shared_ptr<const talvo::Property<bool>> settingsTabActive() const override { return _no; }
    std::shared_ptr<const talvo::Property<int>> unreadChatCount() const override { return _zero; }
    std::shared_ptr<const talvo::Property<int>> unreadCountForApps() const override { return _zero; }
    void switchToTab(app::SidePanelTab tab) override
    {
        // Logged before the tab changes, so an observer of currentTab() already finds the entry.
        // Each call is logged, including one for the tab that is current.
        calls->push_back("side panel: " + std::string(app::kSidePanelTabs.rawValue(tab)));
        _tab->setValue(tab);
    }

private:
    std::shared_ptr<talvo::StoredProperty<app::SidePanelTab>> _tab =
        std::make_shared<talvo::StoredProperty<app::SidePanelTab>>(app::SidePanelTab::closed);
    std::shared_ptr<talvo::StoredProperty<bool>> _no = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<int>> _zero = std::make_shared<talvo::StoredProperty<int>>(0);
};

// The in-meeting list over real meeting-core managers (whose inputs the tests drive) and fakes of the
// app's own services; every banner it posts is collected by place.
class MeetingListFixture : public NotificationsFixture {
protected:
    // Subscribes before the list can exist, since list() can't be called until the fixture is
    // built; banners posted during the list's creation are therefore caught too.
    MeetingListFixture()
    {
        // The members are initialised before this body runs, so the call becomes connected after
        // resiliency was handed its state property.
        call->setCallState(clientcore::CallStates::connected);
        // The outOfMeeting place is left out, so a banner posted there does not show up in posted.
        for (auto location : {app::NotificationLocation::meetingInfo, app::NotificationLocation::callControl,
                              app::NotificationLocation::sidebar})
            notifier->getNotificationEventForLocation(location).subscribe(
                _lifetime, [this](const std::shared_ptr<app::UserNotification>& n) { posted.push_back(n); });
    }

    // Returns the same list on every call. Prepare whatever the list should find at its start,
    // such as a muted speaker, before the first call. The services are copied as pointers at that
    // moment, so assigning a new object to a fixture member afterwards does not reach the list.
    const std::shared_ptr<app::NotificationList>& list()
    {
        if (!_list) {
            app::NotificationList::Services s;
            s.notifier = notifier;
            s.rosterManager = roster;
            s.muteManager = mute;
            s.contentShareManager = contentShare;
            s.chatManager = chat;
            s.liveMeetingStateManager = liveState;
            s.gracefulDegradationManager = degradation;
            s.avDeviceManager = devices;
            s.joinModeManager = joinMode;
            s.meetingSession = session;
            s.serverLayoutManager = layout;
            s.pairedConnectionManager = paired;
            s.contentReceiveReadyManager = receiveReady;
            s.streamBroadcastingManager = broadcasting;
            s.mediaStatusEventEmitter = media;
            s.resiliencyManager = resiliency;
            s.joinFlowUIManager = joinFlow;
            s.analytics = analytics;
            s.notificationDelayManager = delay;
            s.pinningManager = pinning;
            s.privateChatManager = privateChat;
            s.chatUIManager = chatUI;
            s.sidePanelUIManager = sidePanel;
            // Creates the device notifications manager if nobody asked for it yet, so the stored
            // do-not-disturb list also has to be preset before the first list(). It is the same
            // instance the container hands out.
            s.deviceNotificationsManager = deviceNotifications();
            _list = app::NotificationList::create(std::move(s));
        }
        return _list;
    }

    // Makes someone other than the local user: the last flag is false, where self has true. The
    // participant is not in the meeting until the test passes it to roster->participantJoined().
    std::shared_ptr<clientcore::Participant> participant(const std::string& name, const std::string& guid)
    {
        return std::make_shared<clientcore::Participant>(
            guid, name, clientcore::ParticipantEndpointType::currentApp, false);
    }

    // The persistent banners waiting for the place's stack.
    app::UserNotificationList persistent(app::NotificationLocation location) const
    {
        // Returns a copy, which later posts don't change. A stack created for the place takes
        // these banners over and empties the list, so look here while no stack is up for it.
        return notifier->getPersistentNotificationsPropertyForLocation(location)->value();
    }

    // Members are initialised in the order they are declared, and several below are built from
    // earlier ones: roster needs self, resiliency needs call, pinning and privateChat need roster,
    // sidePanel needs panelCalls. Moving one above what it needs would read a member not yet
    // constructed.
    std::shared_ptr<clientcore::Participant> self = std::make_shared<clientcore::Participant>(
        "self-guid", "Me", clientcore::ParticipantEndpointType::currentApp, true);
    std::shared_ptr<clientcore::RosterManager> roster = std::make_shared<clientcore::RosterManager>(self);
    // Both callbacks are empty, so whatever the manager reports through them goes no further.
    // Tests steer it from the other side, for example with moderatorSetAudioMuted().
    std::shared_ptr<clientcore::MuteManager> mute = std::make_shared<clientcore::MuteManager>(
        false, false, [](bool) {}, [](bool) {});
    std::shared_ptr<clientcore::ContentShareManager> contentShare =
        std::make_shared<clientcore::ContentShareManager>(true, [] { return true; });
    // The string given to the callback is dropped. Incoming messages are fed in with received().
    std::shared_ptr<clientcore::ChatManager> chat =
        std::make_shared<clientcore::ChatManager>([](const std::string&) {});
    std::shared_ptr<clientcore::LiveMeetingStateManager> liveState =
        std::make_shared<clientcore::LiveMeetingStateManager>(false, nullptr);
    std::shared_ptr<clientcore::GracefulDegradationManager> degradation =
        std::make_shared<clientcore::GracefulDegradationManager>();
    std::shared_ptr<clientcore::JoinModeManager> joinMode =
        std::make_shared<clientcore::JoinModeManager>(clientcore::JoinMode::Case::allCapabilities);
    std::shared_ptr<apptest::FakeMeetingSession> session = std::make_shared<apptest::FakeMeetingSession>();
    std::shared_ptr<clientcore::ServerLayoutManager> layout =
        std::make_shared<clientcore::ServerLayoutManager>();
    std::shared_ptr<clientcore::PairedConnectionManager> paired =
        std::make_shared<clientcore::PairedConnectionManager>("123456789");
    std::shared_ptr<FakeReceiveReady> receiveReady = std::make_shared<FakeReceiveReady>();
    std::shared_ptr<FakeBroadcasting> broadcasting = std::make_shared<FakeBroadcasting>();
    std::shared_ptr<clientcore::CallConnectionManager> call =
        std::make_shared<clientcore::CallConnectionManager>();
    std::shared_ptr<FakeMediaStatus> media = std::make_shared<FakeMediaStatus>();
    std::shared_ptr<clientcore::ResiliencyManager> resiliency =
        std::make_shared<clientcore::ResiliencyManager>(call->callState());
    std::shared_ptr<FakeJoinFlow> joinFlow = joinFlowInAudioSelection();
    std::shared_ptr<FakeDelay> delay = std::make_shared<FakeDelay>();
    std::shared_ptr<clientcore::PinningManager> pinning =
        std::make_shared<clientcore::PinningManager>(roster->participants());
    // The guid and name repeat those of self and have to stay equal to them, or the private chat
    // would take someone else for the local user.
    std::shared_ptr<clientcore::PrivateChatManager> privateChat =
        std::make_shared<clientcore::PrivateChatManager>(roster->participants(), "self-guid", "Me", true);
    std::shared_ptr<FakeChatUI> chatUI = std::make_shared<FakeChatUI>();
    // Shared with sidePanel, which appends to it.
    std::shared_ptr<std::vector<std::string>> panelCalls = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<FakeSidePanel> sidePanel = std::make_shared<FakeSidePanel>(panelCalls);
    // Banners from the three places in one sequence, in the order they were posted. Tell them
    // apart by their location, not by their index alone.
    std::vector<std::shared_ptr<app::UserNotification>> posted;

private:
    // Declared after posted and so destroyed before it, which ends the subscriptions while the
    // vector they write to still exists.
    talvo::Lifetime _lifetime;
    // Declared last and so released first, while the managers it was given are still held by the
    // fixture.
    std::shared_ptr<app::NotificationList> _list;
};

} // namespace notificationstest
