#pragma once

#include "app/escalation/ModEscalationUIState.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>

namespace basecore {
class Container;
}
namespace kit {
class View;
class ViewController;
} // namespace kit

namespace app {

class DialogViewController;
class ModEscalationDialog;

// Shows the moderator dialog that the meeting's escalation manager asks for, over the in-meeting
// screen, in a dialog slot of its own: on every change of the manager's state the dialog shown is
// dismissed, then the signed-in dialog comes for `passcodeOnlyPrompt`, the signed-out one for
// `signInOrPasscodePrompt` and none for `notStarted`. Each dialog is made anew from its storyboard and
// given the meeting container. The presenter is held weakly; main thread only.
class ModEscalationDialogPresenter final : public std::enable_shared_from_this<ModEscalationDialogPresenter> {
public:
    // `above` and `centerIn` are handed to the dialog host (null: above everything, centred in the
    // whole view). The state current at creation is shown at once.
    static std::shared_ptr<ModEscalationDialogPresenter>
    create(const std::shared_ptr<kit::ViewController>& presenter,
           std::shared_ptr<basecore::Container> meetingContainer, std::shared_ptr<kit::View> above = nullptr,
           std::shared_ptr<kit::View> centerIn = nullptr);
    ~ModEscalationDialogPresenter();

    // The dialog on screen; null for none.
    const std::shared_ptr<ModEscalationDialog>& dialog() const { return _dialog; }

private:
    ModEscalationDialogPresenter(std::weak_ptr<kit::ViewController> presenter,
                                 std::shared_ptr<basecore::Container> meetingContainer,
                                 std::shared_ptr<kit::View> above, std::shared_ptr<kit::View> centerIn);
    void stateChanged(ModEscalationUIState state);
    void dismissShownDialog();

    std::weak_ptr<kit::ViewController> _presenter;
    std::shared_ptr<basecore::Container> _meetingContainer;
    std::shared_ptr<kit::View> _above;
    std::shared_ptr<kit::View> _centerIn;
    std::shared_ptr<ModEscalationDialog> _dialog;
    std::shared_ptr<DialogViewController> _host;
    talvo::Lifetime _lifetime;
};

} // namespace app
