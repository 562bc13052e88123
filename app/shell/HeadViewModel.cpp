/*
 * Passes two managers' decisions on to the head view without logic of its own: one runs the
 * spinner, the other shows the blocker. The properties mirror their sources, so nothing here needs
 * refreshing.
 */
#include "app/shell/HeadViewModel.h"

#include "app/services/ContainerProvider.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/shell/LoadingSpinnerUIManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace app {

HeadViewModel::HeadViewModel(std::shared_ptr<LoadingSpinnerUIManagerProtocol> loadingSpinnerUIManager,
                             std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> outOfMeetingDialogUIManager)
    : _loadingSpinnerUIManager(std::move(loadingSpinnerUIManager))
    , _outOfMeetingDialogUIManager(std::move(outOfMeetingDialogUIManager))
{
    // The manager is tested before its property is read; either being null is fatal, since the
    // view would have nothing to follow.
    if (!_loadingSpinnerUIManager || !_loadingSpinnerUIManager->runLoadingSpinner())
        foundation::fatalError("The head view needs the loading-spinner manager's decision");
    _runLoadingSpinner = talvo::passThrough(_loadingSpinnerUIManager->runLoadingSpinner());

    // The conditional keeps a null manager from being dereferenced, so a null manager and a null
    // flag both reach the fatal error below.
    auto blocking = _outOfMeetingDialogUIManager ? _outOfMeetingDialogUIManager->blockingUsableUI() : nullptr;
    if (!blocking)
        foundation::fatalError("The head view needs the out-of-meeting dialog chain's blocking flag");
    _blockerVisibility = talvo::passThrough(blocking);
    // Wraps the property made on the line above, so the interface file's binding and the code's
    // readers see the same flag.
    _blockerViewIsVisible = talvo::makeKvoCompatible(_blockerVisibility);
    static const bool reflected = foundation::reflectClass(
        "HeadViewModel", foundation::StoredProperties<HeadViewModel>()
                             .add("runLoadingSpinner", &HeadViewModel::_runLoadingSpinner)
                             .add("blockerViewIsVisible", &HeadViewModel::_blockerViewIsVisible)
                             .add("blockerVisibility", &HeadViewModel::_blockerVisibility));
    (void)reflected;
}

// Both managers must be registered in the container before the head view is created.
std::shared_ptr<HeadViewModel> HeadViewModel::fromAppContainer()
{
    auto container = appContainer();
    auto spinner = container->resolveRequired<LoadingSpinnerUIManagerProtocol>();
    auto dialogs = container->resolveRequired<OutOfMeetingDialogUIManagerProtocol>();
    return std::make_shared<HeadViewModel>(std::move(spinner), std::move(dialogs));
}

} // namespace app
