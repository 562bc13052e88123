#include "app/ui/hints/FTUEDialogViewModel.h"

#include "app/services/ContainerProvider.h"
#include "app/services/FTUEManagerProtocol.h"
#include "app/ui/hints/FTUEButtonViewModel.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

FTUEDialogViewModel::FTUEDialogViewModel(std::string dialogTitle, std::string dialogMessage)
    : _dialogTitle(std::make_shared<talvo::StoredProperty<std::string>>(std::move(dialogTitle)))
    , _dialogMessage(std::make_shared<talvo::StoredProperty<std::string>>(std::move(dialogMessage)))
{
    static const bool reflected = foundation::reflectClass(
        "FTUEDialogViewModel", foundation::StoredProperties<FTUEDialogViewModel>()
                                   .add("dialogTitle", &FTUEDialogViewModel::_dialogTitle)
                                   .add("dialogMessage", &FTUEDialogViewModel::_dialogMessage));
    (void)reflected;
}

FTUEDialogViewModel::FTUEDialogViewModel(const std::shared_ptr<FTUEButtonViewModel>& parent)
    : FTUEDialogViewModel(parent->dialogTitle()->value(), parent->dialogMessage()->value())
{
    _parent = parent;
}

void FTUEDialogViewModel::gotItClicked()
{
    if (auto parent = _parent.lock())
        parent->dialogButtonClicked();
}

StandaloneFTUEDialogViewModel::StandaloneFTUEDialogViewModel(FTUELocation location, std::string dialogTitle,
                                                             std::string dialogMessage)
    : StandaloneFTUEDialogViewModel(appContainer()->resolveRequired<FTUEManagerProtocol>(), location,
                                    std::move(dialogTitle), std::move(dialogMessage))
{
}

StandaloneFTUEDialogViewModel::StandaloneFTUEDialogViewModel(std::shared_ptr<FTUEManagerProtocol> ftueManager,
                                                             FTUELocation location, std::string dialogTitle,
                                                             std::string dialogMessage)
    : FTUEDialogViewModel(std::move(dialogTitle), std::move(dialogMessage))
    , _ftueManager(std::move(ftueManager))
    , _location(location)
{
    static const bool reflected = foundation::reflectClass(
        "StandaloneFTUEDialogViewModel", foundation::StoredProperties<StandaloneFTUEDialogViewModel>().add(
                                             "location", &StandaloneFTUEDialogViewModel::_location));
    (void)reflected;
}

void StandaloneFTUEDialogViewModel::gotItClicked()
{
    _ftueManager->setFTUEShown(true, _location);
}

void StandaloneFTUEDialogViewModel::dialogDismissed()
{
    _ftueManager->setFTUEShown(true, _location);
}

} // namespace app
