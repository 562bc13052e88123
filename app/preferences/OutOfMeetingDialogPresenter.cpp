/*
 * Turns the dialog chain's flags into presented dialogs and system permission requests. All of it
 * goes through update(), which runs for flag changes and for setActive(), and compares what is due
 * with what is up. Each dialog's pointer is set while that dialog is presented and null otherwise,
 * so repeated runs neither present nor dismiss twice. An update first takes down what is no longer
 * due, then presents, and asks for permissions last.
 */
#include "app/preferences/OutOfMeetingDialogPresenter.h"

#include "app/preferences/AudioSelectionPreferenceDialog.h"
#include "app/preferences/LoadingSpinnerDialog.h"
#include "app/preferences/WelcomeDialog.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/ui/foundation/DialogViewController.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/controllers/Storyboard.h"

namespace app {

// `container` is moved from first, so the services are resolved through `_container`; that member
// has to stay declared before `_chain` and `_permissions`, as members are initialised in the order
// of declaration.
OutOfMeetingDialogPresenter::OutOfMeetingDialogPresenter(const std::shared_ptr<kit::ViewController>& host,
                                                         std::shared_ptr<basecore::Container> container)
    : _host(host)
    , _container(std::move(container))
    , _chain(_container->resolveRequired<OutOfMeetingDialogUIManagerProtocol>())
    , _permissions(_container->resolveRequired<clientcore::PermissionManagerProtocol>())
{
    // The updater's closures go with this presenter, which owns it.
    _updater.keepUpToDate({_chain->showWelcomeDialog(), _chain->showLoadingSpinnerDialog(),
                           _chain->showAudioSelectionPreferenceDialog(), _chain->showMicPermissionsFTUE(),
                           _chain->showCameraPermissionsFTUE(),
                           _chain->showPreMeetingEnterpriseAudioPreferenceAppliedDialog(),
                           _chain->showPostMeetingEnterpriseAudioPreferenceAppliedDialog()},
                          [this] { update(); });
}

OutOfMeetingDialogPresenter::~OutOfMeetingDialogPresenter() = default;

void OutOfMeetingDialogPresenter::setActive(bool active)
{
    // A repeated report of the same state ends here, so it does not lead to another permission
    // request.
    if (_active == active)
        return;
    _active = active;
    update();
}

void OutOfMeetingDialogPresenter::update()
{
    auto host = _host.lock();
    // A host that is gone counts as a screen out of sight: all four dialogs are let go.
    const bool on = _active && host;
    // All dismissals come before the first presentation. When the welcome flag falls and the
    // spinner flag rises, the welcome dialog is taken down before the spinner goes up.
    if (!on || !_chain->showWelcomeDialog()->value())
        dismiss(_welcome);
    if (!on || !_chain->showLoadingSpinnerDialog()->value())
        dismiss(_spinner);
    if (!on || !_chain->showAudioSelectionPreferenceDialog()->value())
        dismiss(_prompt);
    if (!on || !enterpriseNoticeDue())
        dismiss(_notice);
    // The permission requests at the end depend on this return as well as the dialogs do.
    if (!on)
        return;
    // update() runs for a change of any flag, so a flag that merely stayed true must not present
    // its dialog a second time; the null test sees to that.
    if (_chain->showWelcomeDialog()->value() && !_welcome)
        showWelcome(*host);
    if (_chain->showLoadingSpinnerDialog()->value() && !_spinner)
        _spinner = presentDialog(*host, std::make_shared<LoadingSpinnerDialogViewController>());
    if (_chain->showAudioSelectionPreferenceDialog()->value() && !_prompt)
        _prompt =
            presentDialog(*host, std::make_shared<AudioSelectionPreferenceDialogViewController>(
                                     std::make_shared<AudioSelectionPreferenceDialogViewModel>(_container)));
    if (enterpriseNoticeDue() && !_notice)
        showEnterpriseNotice(*host);
    // The system's answer arrives through the statuses, which move the chain on.
    if (_chain->showMicPermissionsFTUE()->value())
        _permissions->requestAccess(clientcore::PermissionsDevice::microphone,
                                    [](clientcore::PermissionsGrantStatus) {});
    else if (_chain->showCameraPermissionsFTUE()->value())
        _permissions->requestAccess(clientcore::PermissionsDevice::camera,
                                    [](clientcore::PermissionsGrantStatus) {});
}

void OutOfMeetingDialogPresenter::showWelcome(kit::ViewController& host)
{
    auto content =
        std::make_shared<WelcomeDialogViewController>(std::make_shared<WelcomeDialogViewModel>(_container));
    auto dialog = presentDialog(host, content);
    auto confetti = std::make_shared<ConfettiView>();
    confetti->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Placed below the content's view, so the confetti is drawn behind the welcome panel and not
    // over it.
    dialog->view()->addSubview(confetti, kit::WindowOrderingMode::below, content->view().get());
    fillTo(confetti, dialog->view());
    // Lays the view out now, so the confetti has its full size before it starts.
    dialog->view()->layoutSubtreeIfNeeded();
    std::weak_ptr<ConfettiView> weak = confetti;
    // The start waits for a later turn of the main queue. The weak pointer makes it do nothing if
    // the confetti view is gone by then.
    foundation::DispatchQueue::main().async([weak] {
        if (auto view = weak.lock())
            view->startConfetti();
    });
    _welcome = dialog;
}

// One dialog serves both flags, so it stays up for as long as either of them is true.
bool OutOfMeetingDialogPresenter::enterpriseNoticeDue() const
{
    return _chain->showPreMeetingEnterpriseAudioPreferenceAppliedDialog()->value() ||
           _chain->showPostMeetingEnterpriseAudioPreferenceAppliedDialog()->value();
}

void OutOfMeetingDialogPresenter::showEnterpriseNotice(kit::ViewController& host)
{
    auto content = kit::Storyboard::named(kEnterpriseNoticeStoryboard)
                       ->instantiateInitialControllerAs<DialogContentViewController>();
    // Set before presenting, so that the content has its services when it comes on screen.
    content->setContainer(_container);
    _notice = presentDialog(host, content);
}

// Takes the member by reference and clears it, which lets update() present that dialog again
// later. With the host gone there is nothing to dismiss from, and just the pointer is dropped.
void OutOfMeetingDialogPresenter::dismiss(std::shared_ptr<kit::ViewController>& dialog)
{
    if (!dialog)
        return;
    if (auto host = _host.lock())
        dismissDialog(*host, dialog);
    dialog.reset();
}

} // namespace app
