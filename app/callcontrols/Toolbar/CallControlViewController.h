#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/popovers/Popover.h"

#include <memory>

namespace kit {
class View;
}

namespace app {

class CallControlButton;
class CallControlDropdown;
class CallControlViewModel;
class IndicatingAudioCallControlButton;

// The in-meeting call-control bar: share, the microphone with its audio menu arrow, the camera and
// leave (tagged 3, 1, 2 and 4; key equivalents "m" and "v"). It binds the buttons to its model, opens
// the audio menu when the model asks, and tells the model while the pointer is over the bar, except
// within 15 points of the top or bottom edge of the window's content. Needs the meeting's container.
class CallControlViewController final : public ContainerPassingViewController, public kit::PopoverDelegate {
public:
    static constexpr kit::CGFloat kButtonSize = 44;
    static constexpr kit::CGFloat kDropdownSize = 22;

    CallControlViewController();
    ~CallControlViewController() override;

    // Set by the parent before the view appears: the view the buttons' tooltips stay inside.
    std::weak_ptr<kit::View> tooltipConstrainingView;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    // However the "Can't hear?" hint closes, it counts as seen.
    void popoverDidClose(kit::Popover& popover) override;

    const std::shared_ptr<CallControlViewModel>& model() const { return _model; }
    const std::shared_ptr<IndicatingAudioCallControlButton>& audioButton() const { return _audioButton; }
    const std::shared_ptr<CallControlDropdown>& audioDropdownButton() const { return _audioDropdownButton; }
    const std::shared_ptr<CallControlButton>& videoButton() const { return _videoButton; }
    const std::shared_ptr<CallControlButton>& shareButton() const { return _shareButton; }
    const std::shared_ptr<CallControlButton>& leaveButton() const { return _leaveButton; }
    // The "Can't hear?" hint at the microphone while it shows.
    const std::shared_ptr<kit::Popover>& ftuePopover() const { return _ftuePopover; }

private:
    void configureButtons();
    void openAudioMenuDropDown();
    void showMuteFTUE();

    std::shared_ptr<CallControlViewModel> _model;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
    std::shared_ptr<IndicatingAudioCallControlButton> _audioButton;
    std::shared_ptr<CallControlDropdown> _audioDropdownButton;
    std::shared_ptr<CallControlButton> _videoButton;
    std::shared_ptr<CallControlButton> _shareButton;
    std::shared_ptr<CallControlButton> _leaveButton;
    std::shared_ptr<kit::Popover> _ftuePopover;
};

} // namespace app
