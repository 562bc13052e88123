#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/ui/foundation/DialogViewController.h"

#include <memory>
#include <string_view>

namespace kit {
class TextField;
}

namespace app {

class ModEscalationUIManagerProtocol;
class SimpleButton;

// What both moderator dialogs do besides showing their content: closing asks the manager to cancel.
class SignedInModEscalationDialogViewModel final {
public:
    explicit SignedInModEscalationDialogViewModel(std::shared_ptr<ModEscalationUIManagerProtocol> manager);
    void cancel();

private:
    std::shared_ptr<ModEscalationUIManagerProtocol> _modEscalationUIManager;
};

// The frame both dialogs share: a white card with a title, a close button (and the dimmed area around
// it) that only ask the manager to cancel, and the embedded content. Neither dialog removes itself: the
// in-meeting root does, when the manager's state changes. The container must be handed in before the
// view loads.
class ModEscalationDialog : public ContainerPassingViewController, public DialogContentController {
public:
    void loadView() override;
    void viewDidLoad() override;
    void underlayClicked() override;
    void cancel();

    const std::shared_ptr<SignedInModEscalationDialogViewModel>& model() const { return _model; }

    // Outlets.
    std::shared_ptr<SimpleButton> closeButton;
    std::shared_ptr<kit::TextField> titleLabel;
    std::shared_ptr<kit::View> contentArea;

protected:
    explicit ModEscalationDialog(std::string title);
    void makeModel();

private:
    std::string _title;
    std::shared_ptr<SignedInModEscalationDialogViewModel> _model;
};

// For a signed-in participant: the moderator passcode only.
class SignedInModEscalationDialog final : public ModEscalationDialog {
public:
    static constexpr std::string_view NibName = "SignedInModEscalationDialog";
    static void registerStoryboard();
    SignedInModEscalationDialog();
    void containerSetAndViewDidLoad() override;
};

// For a signed-out participant: sign in or the moderator passcode, on two tabs.
class SignedOutModEscalationDialog final : public ModEscalationDialog {
public:
    static constexpr std::string_view NibName = "SignedOutModEscalationDialog";
    static void registerStoryboard();
    SignedOutModEscalationDialog();
    void viewDidLoad() override;
};

// Registers the storyboards of both dialogs and of their tabs (once each).
void registerModeratorEscalationStoryboards();

} // namespace app
