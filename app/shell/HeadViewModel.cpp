#include "app/shell/HeadViewModel.h"

#include "app/services/ContainerProvider.h"
#include "app/services/OutOfMeetingDialogUIManagerProtocol.h"
#include "app/shell/LoadingSpinnerUIManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace app {

HeadViewModel::HeadViewModel(std::shared_ptr<LoadingSpinnerUIManagerProtocol> loadingSpinnerUIManager,
                             std::shared_ptr<OutOfMeetingDialogUIManagerProtocol> outOfMeetingDialogUIManager)
    : _loadingSpinnerUIManager(std::move(loadingSpinnerUIManager))
    , _outOfMeetingDialogUIManager(std::move(outOfMeetingDialogUIManager))
{
    if (!_loadingSpinnerUIManager || !_loadingSpinnerUIManager->runLoadingSpinner())
        foundation::fatalError("The head view needs the loading-spinner manager's decision");
    _runLoadingSpinner = talvo::passThrough(_loadingSpinnerUIManager->runLoadingSpinner());

    std::shared_ptr<const talvo::Property<bool>> blocking;
    if (_outOfMeetingDialogUIManager) {
        blocking = _outOfMeetingDialogUIManager->blockingUsableUI();
        if (!blocking)
            foundation::fatalError("The out-of-meeting dialog manager offers no blocking flag");
    } else {
        blocking = std::make_shared<talvo::StoredProperty<bool>>(false);
    }
    _blockerVisibility = talvo::passThrough(blocking);
    _blockerViewIsVisible = talvo::makeKvoCompatible(_blockerVisibility);
}

std::shared_ptr<HeadViewModel> HeadViewModel::fromAppContainer()
{
    auto container = appContainer();
    auto spinner = container->resolveRequired<LoadingSpinnerUIManagerProtocol>();
    auto dialogs = container->resolve<OutOfMeetingDialogUIManagerProtocol>();
    if (!dialogs)
        LOG_INFO("No out-of-meeting dialog manager in this build; the head view never blocks");
    return std::make_shared<HeadViewModel>(std::move(spinner), std::move(dialogs));
}

} // namespace app
