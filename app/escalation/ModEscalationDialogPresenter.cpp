/*
 * Turns the escalation manager's state into a dialog on screen. `create` resolves the manager from
 * the meeting container, subscribes to its state and applies the current value; from then on
 * `stateChanged` takes down the old dialog and, if the state calls for one, instantiates and
 * presents the next. `_host` is what gets dismissed, while `_dialog` is the content inside it, and
 * the two are set and cleared together.
 */
#include "app/escalation/ModEscalationDialogPresenter.h"

#include "app/escalation/ModEscalationDialogs.h"
#include "app/escalation/ModEscalationUIManagerProtocol.h"
#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/controllers/Storyboard.h"

namespace app {

std::shared_ptr<ModEscalationDialogPresenter>
ModEscalationDialogPresenter::create(const std::shared_ptr<kit::ViewController>& presenter,
                                     std::shared_ptr<basecore::Container> meetingContainer,
                                     std::shared_ptr<kit::View> above, std::shared_ptr<kit::View> centerIn)
{
    foundation::precondition(presenter && meetingContainer,
                             "the moderator dialogs need a screen and a meeting");
    // The constructor is private, so `std::make_shared` could not call it.
    std::shared_ptr<ModEscalationDialogPresenter> result(new ModEscalationDialogPresenter(
        presenter, std::move(meetingContainer), std::move(above), std::move(centerIn)));
    auto manager = result->_meetingContainer->resolveRequired<ModEscalationUIManagerProtocol>();
    // The manager's state can outlive this object, so the callback holds it weakly.
    std::weak_ptr<ModEscalationDialogPresenter> weakSelf = result;
    auto state = manager->state();
    state->onChange(result->_lifetime, [weakSelf, state] {
        if (auto self = weakSelf.lock())
            self->stateChanged(state->value());
    });
    result->stateChanged(state->value());
    return result;
}

ModEscalationDialogPresenter::ModEscalationDialogPresenter(
    std::weak_ptr<kit::ViewController> presenter, std::shared_ptr<basecore::Container> meetingContainer,
    std::shared_ptr<kit::View> above, std::shared_ptr<kit::View> centerIn)
    : _presenter(std::move(presenter))
    , _meetingContainer(std::move(meetingContainer))
    , _above(std::move(above))
    , _centerIn(std::move(centerIn))
{
}

ModEscalationDialogPresenter::~ModEscalationDialogPresenter()
{
    // A dialog still up goes away with its presenter.
    dismissShownDialog();
}

void ModEscalationDialogPresenter::dismissShownDialog()
{
    auto presenter = _presenter.lock();
    // If the presenting screen is already gone there is nothing to dismiss from, but both pointers
    // are still dropped below.
    if (presenter && _host)
        dismissDialog(*presenter, _host);
    _host.reset();
    _dialog.reset();
}

void ModEscalationDialogPresenter::stateChanged(ModEscalationUIState state)
{
    dismissShownDialog();
    auto presenter = _presenter.lock();
    if (!presenter || state == ModEscalationUIState::notStarted)
        return;
    // `notStarted` has returned above, so every state other than `passcodeOnlyPrompt` gets the
    // signed-out dialog.
    const std::string name(state == ModEscalationUIState::passcodeOnlyPrompt
                               ? SignedInModEscalationDialog::NibName
                               : SignedOutModEscalationDialog::NibName);
    auto dialog = kit::Storyboard::named(name)->instantiateInitialControllerAs<ModEscalationDialog>();
    // The container must be set before presentation: the signed-out dialog makes its model in
    // `viewDidLoad`, and `makeModel` stops on a null container.
    dialog->setContainer(_meetingContainer);
    _host = presentDialog(*presenter, dialog, _above, _centerIn);
    _dialog = std::move(dialog);
}

} // namespace app
