/*
 * Connects the chat feature to the rest of the app: one function puts the chat tab's shared state
 * manager into a meeting's container, the other registers the chat screens so that they can be
 * created by name.
 */
#include "app/chat/ChatRegistrations.h"

#include "app/chat/ChatContainerViewController.h"
#include "app/chat/ChatPanelViewController.h"
#include "app/chat/ChatUIManager.h"
#include "app/chat/DirectMessages/DirectMessageChatPanelViewController.h"
#include "app/chat/DirectMessages/DirectMessageListViewController.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/Resolver.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/PrivateChatManager.h"

namespace app {

void registerChatMeetingServices(basecore::Container& meetingContainer)
{
    // Container scope gives every resolver of this container the same manager, so the screens
    // agree on the current tab and conversation partner. The two chat managers are resolved when
    // the factory runs, not at registration.
    meetingContainer
        .registerWithReflection<ChatUIManagerProtocol>([](basecore::Resolver& r) {
            return ChatUIManager::create(r.resolveRequired<clientcore::ChatManagerProtocol>(),
                                         r.resolveRequired<clientcore::PrivateChatManagerProtocol>());
        })
        .inObjectScope(basecore::ObjectScope::container);
}

void registerChatInterfaceFiles()
{
    ChatContainerViewController::registerStoryboard();
    ChatPanelViewController::registerStoryboard();
    DirectMessageListViewController::registerStoryboard();
    DirectMessageChatPanelViewController::registerStoryboard();
}

} // namespace app
