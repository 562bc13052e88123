#pragma once

#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/GenericMainAreaViewModel.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controls/Control.h"

#include <memory>
#include <string_view>

namespace clientcore {
class JoinModeManagerProtocol;
}
namespace kit {
class LayoutConstraint;
class View;
} // namespace kit

namespace app {

class CopyLinkButton;
class GreySubmitButton;
class JoinFlowUIManagerProtocol;
class ModEscalationUIManagerProtocol;
class SimpleButton;
class UnderlinedButton;

// The waiting-for-the-moderator screens' logic: starting the moderator escalation, offering audio to a
// screen-share-only join, and whether the user's own video is hidden (the join receives no video).
// Needs the join-mode manager; the moderator escalation and the join flow are used when registered.
// Main thread only.
class NoModeratorViewModel final : public GenericMainAreaViewModel {
public:
    explicit NoModeratorViewModel(basecore::Container& container);

    std::shared_ptr<const talvo::Property<bool>> hideSelfView() const { return _hideSelfView; }
    // Does nothing while an escalation is already under way.
    void startAsModerator();
    void showAudioJoiningDialog();

private:
    std::shared_ptr<clientcore::JoinModeManagerProtocol> _joinModeManager;
    std::shared_ptr<ModEscalationUIManagerProtocol> _modEscalationUIManager;
    std::shared_ptr<JoinFlowUIManagerProtocol> _joinFlowUIManager;
    std::shared_ptr<const talvo::Property<bool>> _hideSelfView;
};

class NoModeratorInRoomSystemViewModel final {
public:
    explicit NoModeratorInRoomSystemViewModel(basecore::Container& container);
    void startAsModerator();

private:
    std::shared_ptr<ModEscalationUIManagerProtocol> _modEscalationUIManager;
};

// The meeting waits for its moderator: the message, the meeting link with its copy button, the user's
// own video (collapsed while the join receives no video, back when it does) and "Start meeting as
// moderator".
class NoModeratorScreenViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "NoModeratorScreenViewController";
    static void registerStoryboard();

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void startAsModerator(kit::Control&);
    void copyLink(kit::Control&);

    const std::shared_ptr<NoModeratorViewModel>& model() const { return _model; }
    const std::shared_ptr<SimpleButton>& startAsModeratorButton() const { return _startAsModeratorButton; }
    const std::shared_ptr<CopyLinkButton>& copyLinkButton() const { return _copyLinkButton; }
    const std::shared_ptr<kit::View>& selfViewContainerView() const { return _selfViewContainerView; }
    const std::shared_ptr<kit::LayoutConstraint>& selfViewContainerViewHeightConstraint() const
    {
        return _selfViewContainerViewHeightConstraint;
    }

private:
    void hideSelfView();

    std::shared_ptr<SimpleButton> _startAsModeratorButton;
    std::shared_ptr<CopyLinkButton> _copyLinkButton;
    std::shared_ptr<kit::View> _selfViewContainerView;
    std::shared_ptr<kit::LayoutConstraint> _selfViewContainerViewHeightConstraint;
    std::shared_ptr<NoModeratorViewModel> _model;
    talvo::TalvoUpdater _updater;
};

// A screen-share-only join waits for its moderator: "Start meeting as moderator" and "ADD AUDIO".
class NoModeratorInScreenShareOnlyViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardNameWhileScreenSharingMode =
        "NoModeratorInScreenShareOnlyViewController";
    static void registerStoryboard();

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void startAsModerator(kit::Control&);
    void addAudioLink(kit::Control&);

    const std::shared_ptr<NoModeratorViewModel>& model() const { return _model; }
    const std::shared_ptr<SimpleButton>& addAnAudioButton() const { return _addAnAudioButton; }

private:
    std::shared_ptr<SimpleButton> _startAsModeratorButton;
    std::shared_ptr<SimpleButton> _addAnAudioButton;
    std::shared_ptr<NoModeratorViewModel> _model;
};

// A room-system join waits for its moderator: only "Start meeting as moderator".
class NoModeratorInRoomSystemViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "NoModeratorInRoomSystemViewController";
    static void registerStoryboard();

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void startAsModerator(kit::Control&);

private:
    std::shared_ptr<UnderlinedButton> _startAsModeratorButton;
    std::shared_ptr<NoModeratorInRoomSystemViewModel> _model;
};

} // namespace app
