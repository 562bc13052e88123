#pragma once

#include "app/chat/ChatConversationViewController.h"

#include <memory>
#include <string_view>

namespace app {

class ChatPanelViewModel;

// The everyone segment of the chat tab: the meeting's group messages above a growing message field.
// It stays at the newest message while the user is there, flashes the scroll bars when one arrives,
// sends on Return and keeps the keyboard focus in the field while the segment shows; it moves to the
// newest message again whenever the side panel opens.
class ChatPanelViewController final : public ChatConversationViewController {
public:
    static constexpr std::string_view StoryboardName = "ChatPanelViewController";
    static void registerStoryboard();

    ChatPanelViewController();
    ~ChatPanelViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    const std::shared_ptr<ChatPanelViewModel>& model() const { return _model; }

private:
    std::shared_ptr<ChatPanelViewModel> _model;
};

} // namespace app
