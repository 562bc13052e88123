#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <string_view>

namespace kit {
class LayoutConstraint;
}

namespace app {

class ChatContainerViewModel;
class FilterButton;
class SwitchingViewController;

// The side panel's chat tab: the everyone / direct-messages segments (shown only while private chat is
// available), each with its alert dot, over the area that switches between group chat, the
// direct-message list and one conversation. The three children are made once, on first show.
class ChatContainerViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "ChatContainerViewController";
    static constexpr kit::CGFloat kSegmentTopSpace = 20;
    static void registerStoryboard();

    ChatContainerViewController();
    ~ChatContainerViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    void everyoneButtonClicked();
    void directMessagesButtonsClicked();

    const std::shared_ptr<ChatContainerViewModel>& model() const { return _model; }
    const std::shared_ptr<FilterButton>& everyoneButton() const { return _everyoneButton; }
    const std::shared_ptr<FilterButton>& directMessagesButton() const { return _directMessagesButton; }
    const std::shared_ptr<kit::View>& chatSegmentControlView() const { return _chatSegmentControlView; }
    const std::shared_ptr<SwitchingViewController>& switchingViewController() const { return _switching; }

private:
    void registerChildren();

    std::shared_ptr<ChatContainerViewModel> _model;
    std::shared_ptr<FilterButton> _everyoneButton;
    std::shared_ptr<FilterButton> _directMessagesButton;
    std::shared_ptr<kit::View> _chatSegmentControlView;
    std::shared_ptr<kit::View> _switchingArea;
    std::shared_ptr<kit::LayoutConstraint> _chatSegmentControlViewTopConstraint;
    std::shared_ptr<kit::LayoutConstraint> _chatSegmentControlZeroHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _chatSegmentControlHeightConstraint;
    std::shared_ptr<SwitchingViewController> _switching;
    talvo::TalvoUpdater _updater;
};

} // namespace app
