#pragma once

#include "app/chat/ChatConversationViewController.h"
#include "app/ui/foundation/SwitchingViewController.h"

#include <memory>
#include <string_view>

namespace kit {
class ImageView;
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

class BadgeContainer;
class ClickableView;
class DirectMessageChatPanelViewModel;
class SimpleButton;

// The private conversation with the chat tab's current partner: a header with the back arrow, the
// partner's name and the badge of unread private messages, the rows, a notice once the partner has
// left, and the message field.
class DirectMessageChatPanelViewController final : public ChatConversationViewController,
                                                   public SwitchingViewControllerDelegate {
public:
    static constexpr std::string_view StoryboardName = "DirectMessageChatPanelViewController";
    // A change of partner moves the list to the newest message this late, when the rows have their sizes.
    static constexpr double kScrollDelay = 0.1;
    static void registerStoryboard();

    DirectMessageChatPanelViewController();
    ~DirectMessageChatPanelViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    void onBeforeSwitchIn() override {}
    void onBeforeSwitchOut() override { _updater.pause(); }
    void onAfterSwitchIn() override {}
    void onAfterSwitchOut() override { _updater.resume(); }

    void backButtonClicked();

    const std::shared_ptr<DirectMessageChatPanelViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::TextField>& nameLabel() const { return _nameLabel; }
    const std::shared_ptr<kit::TextField>& badge() const { return _badge; }
    const std::shared_ptr<BadgeContainer>& badgeContainer() const { return _badgeContainer; }
    const std::shared_ptr<kit::TextField>& leftMeetingTextField() const { return _leftMeetingTextField; }
    const std::shared_ptr<SimpleButton>& backButton() const { return _backButton; }

private:
    void setUpChangeHandlers();

    std::shared_ptr<kit::ImageView> _arrowImageView;
    std::shared_ptr<BadgeContainer> _badgeContainer;
    std::shared_ptr<kit::TextField> _badge;
    std::shared_ptr<SimpleButton> _backButton;
    std::shared_ptr<kit::TextField> _nameLabel;
    std::shared_ptr<ClickableView> _nameClickArea;
    std::shared_ptr<kit::TextField> _leftMeetingTextField;
    std::shared_ptr<kit::LayoutConstraint> _leftMeetingTextFieldTopConstraint;
    std::shared_ptr<kit::LayoutConstraint> _leftMeetingTextFieldBottomConstraint;
    std::shared_ptr<kit::LayoutConstraint> _leftMeetingTextFieldZeroHeight;
    std::shared_ptr<DirectMessageChatPanelViewModel> _model;
};

} // namespace app
