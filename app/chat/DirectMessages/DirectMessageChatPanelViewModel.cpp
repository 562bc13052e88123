/*
 * Turns the chat tab's current partner into everything the conversation panel shows, and sends
 * what the user composes. The constructor derives the properties from the partner, the roster, the
 * private chat manager and the two tab states, so a switch of partner flows through without
 * rebuilding the model. Incoming messages arrive by a separate event, which subscribe filters down
 * to the open conversation. Use create, since the constructor alone leaves that event unconnected.
 */
#include "app/chat/DirectMessages/DirectMessageChatPanelViewModel.h"

#include "app/chat/ChatText.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/sidepanel/Roster/RosterPanelEntry.h"
#include "frameworks/basecore/Resolver.h"
#include "frameworks/clientcore/PrivateChatManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/MultilevelProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"

#include <algorithm>

namespace app {

using clientcore::Participant;
using PartnerPointer = std::shared_ptr<Participant>;

// Works in two steps because weak_from_this yields an empty pointer until a shared_ptr owns the
// model, so the constructor cannot subscribe by itself.
std::shared_ptr<DirectMessageChatPanelViewModel>
DirectMessageChatPanelViewModel::create(basecore::Resolver& container)
{
    auto model = std::make_shared<DirectMessageChatPanelViewModel>(
        container.resolveRequired<clientcore::PrivateChatManagerProtocol>(),
        container.resolveRequired<ChatUIManagerProtocol>(),
        container.resolveRequired<clientcore::RosterManagerProtocol>(),
        container.resolveRequired<SidePanelUIManagerProtocol>());
    model->subscribe();
    return model;
}

DirectMessageChatPanelViewModel::DirectMessageChatPanelViewModel(
    std::shared_ptr<clientcore::PrivateChatManagerProtocol> privateChatManager,
    std::shared_ptr<ChatUIManagerProtocol> chatUIManager,
    std::shared_ptr<clientcore::RosterManagerProtocol> rosterManager,
    std::shared_ptr<SidePanelUIManagerProtocol> sidePanelUIManager)
    : _privateChatManager(std::move(privateChatManager))
    , _chatUIManager(std::move(chatUIManager))
    , _rosterManager(std::move(rosterManager))
    , _sidePanelUIManager(std::move(sidePanelUIManager))
{
    // Set first, as the name, the departure, the focus and the messages below are derived from it.
    _currentDMPartner = talvo::passThrough(_chatUIManager->currentDMPartner());
    // The header follows the partner's renames, as the list's rows do.
    auto partnerName = talvo::MultilevelOptionalProperty<std::optional<std::string>>::create(
        _currentDMPartner, [](const PartnerPointer& partner) { return partner->name(); });
    // The outer optional is empty without a partner, the inner one when the partner has no name;
    // both give the default name. A name that is present but empty is shown as it is.
    _name = talvo::derive(partnerName, [](const std::optional<std::optional<std::string>>& name) {
        return name && *name ? **name : RosterPanelEntry::defaultName();
    });
    // Participants are compared by pointer, so presence means this very object is in the roster.
    // With partner A, a roster of A and B gives false, and a roster of B alone gives true. It is
    // recomputed when the partner or the roster changes.
    _participantLeftMeeting = talvo::derive(
        _currentDMPartner, _rosterManager->participants(),
        [](const PartnerPointer& partner, const clientcore::ParticipantList& present) {
            return !partner || std::find(present.begin(), present.end(), partner) == present.end();
        });
    _unreadMessageCount = talvo::derive(_privateChatManager->unreadTotal(), &unreadBadgeText);
    _badgeContainerVisible =
        talvo::derive(_privateChatManager->unreadTotal(), [](int count) { return count != 0; });
    // True only when the side panel shows chat, the chat tab shows direct messages and a partner
    // is open; the list of conversations fails the last test.
    _shouldFocusIntoTextInput =
        talvo::derive(_sidePanelUIManager->currentTab(), _chatUIManager->currentTab(), _currentDMPartner,
                      [](SidePanelTab sidePanelTab, ChatPanelTab chatTab, const PartnerPointer& partner) {
                          return sidePanelTab == SidePanelTab::chat &&
                                 chatTab == ChatPanelTab::directMessages && static_cast<bool>(partner);
                      });
    // Follows the partner and, below that, the partner's own conversation. The lambda holds the
    // manager itself and not this, so it does not depend on the model's lifetime.
    auto conversation = talvo::MultilevelOptionalProperty<clientcore::ChatMessages>::create(
        _currentDMPartner, [manager = _privateChatManager](const PartnerPointer& partner) {
            return manager->conversation(partner);
        });
    // No partner gives an empty list, so the previous conversation's rows do not linger.
    _messages = talvo::derive(conversation, [](const std::optional<clientcore::ChatMessages>& messages) {
        return messages.value_or(clientcore::ChatMessages{});
    });
    showMessages(_messages, ChatGrouping::byAuthor);
}

// The handler holds the model weakly and is tied to _lifetime. Notifications for other
// participants, or while no partner is open, stop at the comparison.
void DirectMessageChatPanelViewModel::subscribe()
{
    std::weak_ptr<DirectMessageChatPanelViewModel> weakSelf = weak_from_this();
    _privateChatManager->events().newChatMessageRecieved.subscribe(
        _lifetime, [weakSelf](const clientcore::PrivateChatNotification& notification) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            const auto& partner = self->_currentDMPartner->value();
            if (!partner || notification.participant != partner)
                return;
            self->messageArrived(false);
        });
}

// The guards come before any change, so a refused send leaves the draft alone. The partner is
// copied, which keeps the participant alive through the call. The text is cleared last, after it
// has been handed over and the scroll requested.
void DirectMessageChatPanelViewModel::sendComposingMessage()
{
    auto text = textToSend();
    const auto partner = _currentDMPartner->value();
    if (!text || !partner || _participantLeftMeeting->value())
        return;
    _privateChatManager->send(*text, partner);
    _events.scrollToLatestMessage.trigger();
    clearComposingMessage();
}

void DirectMessageChatPanelViewModel::backToDMList()
{
    _chatUIManager->switchToDMList();
}

} // namespace app
