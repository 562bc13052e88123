/*
 * Feeds the group chat view with messages, focus state and arrival events, and sends what the user
 * typed. The constructor sets up the properties, and subscribe then listens to two sources,
 * because other people's messages come as chat events while the user's own are detected from
 * growth of the message list. Both paths end in messageArrived, with a flag telling whether the
 * message is the user's own.
 */
#include "app/chat/ChatPanelViewModel.h"

#include "app/services/InMeetingUIServices.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "frameworks/basecore/Resolver.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"

namespace app {

std::shared_ptr<ChatPanelViewModel> ChatPanelViewModel::create(basecore::Resolver& container)
{
    auto model =
        std::make_shared<ChatPanelViewModel>(container.resolveRequired<clientcore::ChatManagerProtocol>(),
                                             container.resolveRequired<SidePanelUIManagerProtocol>(),
                                             container.resolveRequired<ChatUIManagerProtocol>());
    // Subscribing has to wait until make_shared has returned: weak_from_this is still empty inside
    // the constructor, and callbacks built from it would do nothing.
    model->subscribe();
    return model;
}

ChatPanelViewModel::ChatPanelViewModel(std::shared_ptr<clientcore::ChatManagerProtocol> chatManager,
                                       std::shared_ptr<SidePanelUIManagerProtocol> sidePanelUIManager,
                                       std::shared_ptr<ChatUIManagerProtocol> chatUIManager)
    : _chatManager(std::move(chatManager))
    , _sidePanelUIManager(std::move(sidePanelUIManager))
    , _chatUIManager(std::move(chatUIManager))
{
    showMessages(_chatManager->messages(), ChatGrouping::bySender);
    _isSidePanelOpen = talvo::passThrough(_sidePanelUIManager->isSidePanelOpen());
    // True only while both conditions hold, so choosing another chat tab or another side panel tab
    // each turns it off.
    _shouldFocusIntoTextInput =
        talvo::derive(_chatUIManager->currentTab(), _sidePanelUIManager->currentTab(),
                      [](ChatPanelTab chatTab, SidePanelTab sidePanelTab) {
                          return chatTab == ChatPanelTab::everyone && sidePanelTab == SidePanelTab::chat;
                      });
}

void ChatPanelViewModel::subscribe()
{
    std::weak_ptr<ChatPanelViewModel> weakSelf = weak_from_this();
    _chatManager->events().newChatMessageRecieved.subscribe(
        _lifetime, [weakSelf](const clientcore::ChatNotification& notification) {
            // A notification without a message still counts as an arrival, treated as someone
            // else's.
            if (auto self = weakSelf.lock())
                self->messageArrived(notification.message && notification.message->sentBySelf);
        });
    // The core announces only others' messages; the user's own show up in the list when the service
    // echoes them.
    _chatManager->messages()->onChange(
        _lifetime, [weakSelf, count = _chatManager->messages()->value().size()]() mutable {
            auto self = weakSelf.lock();
            if (!self)
                return;
            const auto& messages = self->_chatManager->messages()->value();
            const bool grew = messages.size() > count;
            // The size is stored on every change, shrinking included. If the list goes from 5 to 0
            // and then to 1, the last step counts as growth; with the old 5 kept it would be
            // missed.
            count = messages.size();
            // Growth implies at least one element, so back() is valid here. The test must stay in
            // this order.
            if (grew && messages.back()->sentBySelf)
                self->messageArrived(true);
        });
}

void ChatPanelViewModel::sendComposingMessage()
{
    auto text = textToSend();
    if (!text)
        return;
    // The composed text is cleared only after it was handed over, and the early return above
    // leaves a text that cannot be sent in the field.
    _chatManager->send(*text);
    clearComposingMessage();
}

} // namespace app
