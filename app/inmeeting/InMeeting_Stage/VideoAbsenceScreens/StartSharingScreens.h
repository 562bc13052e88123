#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controls/Control.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace clientcore {
class JoinModeManagerProtocol;
}
namespace kit {
class TextField;
}

namespace app {

class ContentShareUIManagerProtocol;
class JoinFlowUIManagerProtocol;
class SimpleButton;

// The "Start Screen Share" button's state, fixed from the meeting's content-sharing feature when the
// screen is first shown: enabled without a tooltip, or disabled with "Sharing Disabled".
struct StartSharingButtonState {
    std::shared_ptr<const talvo::Property<bool>> enabled;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> tooltip;
    static StartSharingButtonState fromContentSharing(bool contentSharing);
};

// A screen-share-only join with nothing shared: start sharing, or add audio. The content-share UI
// manager is optional in a build that cannot share; "Start Screen Share" then does nothing.
class NoSharingSplashScreenViewModel final {
public:
    explicit NoSharingSplashScreenViewModel(basecore::Container& container);

    std::shared_ptr<const talvo::Property<bool>> startSharingButtonEnabled() const { return _button.enabled; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> startSharingButtonTooltip() const
    {
        return _button.tooltip;
    }
    void startSharingScreen();
    void showAudioJoiningDialog();

private:
    std::shared_ptr<ContentShareUIManagerProtocol> _contentShareUIManager;
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    StartSharingButtonState _button;
};

// A room-system join with nothing shared: start sharing. `roomSystemViewIsVisible` is true once the
// room system is connected.
class RoomSystemScreenViewModel final {
public:
    explicit RoomSystemScreenViewModel(basecore::Container& container);

    std::shared_ptr<const talvo::Property<bool>> startSharingButtonEnabled() const { return _button.enabled; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> startSharingButtonTooltip() const
    {
        return _button.tooltip;
    }
    std::shared_ptr<const talvo::Property<bool>> roomSystemViewIsVisible() const
    {
        return _roomSystemViewIsVisible;
    }
    void startScreenShare();

private:
    std::shared_ptr<clientcore::JoinModeManagerProtocol> _joinModeManager;
    std::shared_ptr<ContentShareUIManagerProtocol> _contentShareUIManager;
    StartSharingButtonState _button;
    std::shared_ptr<const talvo::Property<bool>> _roomSystemViewIsVisible;
};

class NoSharingSplashScreenViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "NoSharingSplashScreenViewController";
    static void registerStoryboard();

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void startSharingScreen(kit::Control&);
    void addAudioButtonClicked(kit::Control&);

    const std::shared_ptr<SimpleButton>& startSharingButton() const { return _startSharingButton; }

private:
    std::shared_ptr<SimpleButton> _startSharingButton;
    std::shared_ptr<SimpleButton> _audioSelectionButton;
    std::shared_ptr<kit::TextField> _titleLabel;
    std::shared_ptr<NoSharingSplashScreenViewModel> _model;
};

class RoomSystemScreenViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "RoomSystemScreenViewController";
    static void registerStoryboard();

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    bool acceptsFirstResponder() const override { return true; }
    void startScreenShareClicked(kit::Control&);

private:
    std::shared_ptr<SimpleButton> _startScreenShareButton;
    std::shared_ptr<kit::TextField> _connectedLabel;
    std::shared_ptr<RoomSystemScreenViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
