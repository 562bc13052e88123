#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace kit {
class LayoutConstraint;
class TextField;
class View;
} // namespace kit

namespace app {

class CheckboxButton;
class ContextualPointer;
class LeaveMeetingConfirmationDialogViewModel;
class SimpleButton;
class SimpleDropdown;

// The moderator's leave popover: the "drop everyone" box with the delay dropdown above Cancel and
// Leave, and a pointer centred on the call controls' Leave button (the view tagged 4 inside
// `contextualSibling`). It shows exactly while the leave manager's confirmation flag is true. Picking
// a delay ticks the box. While it shows, Escape or a press anywhere else in its window but on the Leave
// button hides it, keeping the choices.
class LeaveMeetingConfirmationDialogViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view storyboardName = "LeaveMeetingConfirmationDialog";
    static constexpr int kLeaveButtonTag = 4;

    LeaveMeetingConfirmationDialogViewController();
    ~LeaveMeetingConfirmationDialogViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewDidAppear() override;

    // Set by the top bar before the popover appears: the view holding the Leave button.
    std::weak_ptr<kit::View> contextualSibling;

    const std::shared_ptr<LeaveMeetingConfirmationDialogViewModel>& model() const { return _model; }
    const std::shared_ptr<CheckboxButton>& delayOptInCheckbox() const { return _delayOptInCheckbox; }
    const std::shared_ptr<SimpleDropdown>& kickoutDelayDropdown() const { return _kickoutDelayDropdown; }
    const std::shared_ptr<SimpleButton>& cancelButton() const { return _cancelButton; }
    const std::shared_ptr<SimpleButton>& leaveButton() const { return _leaveButton; }
    const std::shared_ptr<ContextualPointer>& contextualPointer() const { return _contextualPointer; }

    // Places the pointer under the Leave button; a missing sibling or button is a wiring fault.
    void pointAtLeaveButton();

private:
    void customizeVisuals();
    // Watches the popover's window while it shows, for what hides it.
    void watchForDismissal(bool visible);

    std::shared_ptr<kit::View> _contentContainer;
    std::shared_ptr<CheckboxButton> _delayOptInCheckbox;
    std::shared_ptr<kit::TextField> _dropEveryoneText;
    std::shared_ptr<SimpleDropdown> _kickoutDelayDropdown;
    std::shared_ptr<ContextualPointer> _contextualPointer;
    std::shared_ptr<SimpleButton> _cancelButton;
    std::shared_ptr<SimpleButton> _leaveButton;
    std::shared_ptr<kit::LayoutConstraint> _contextualPointerPositioning;
    std::shared_ptr<LeaveMeetingConfirmationDialogViewModel> _model;
    std::shared_ptr<void> _dismissalMonitor;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
