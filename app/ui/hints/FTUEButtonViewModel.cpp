#include "app/ui/hints/FTUEButtonViewModel.h"

#include "app/services/ApplicationStateProtocol.h"
#include "app/services/ContainerProvider.h"
#include "app/services/FTUEManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/kit/drawing/Image.h"

namespace app {

FTUEButtonViewModel::Services FTUEButtonViewModel::servicesFrom(basecore::Resolver& resolver)
{
    return {resolver.resolveRequired<FTUEManagerProtocol>(),
            resolver.resolveRequired<ApplicationStateProtocol>()};
}

FTUEButtonViewModel::FTUEButtonViewModel(FTUELocation location, FTUEPersistence persistence,
                                         std::string dialogTitle, std::string dialogMessage)
    : FTUEButtonViewModel(servicesFrom(*appContainer()), location, persistence, std::move(dialogTitle),
                          std::move(dialogMessage))
{
}

FTUEButtonViewModel::FTUEButtonViewModel(Services services, FTUELocation location,
                                         FTUEPersistence persistence, std::string dialogTitle,
                                         std::string dialogMessage)
    : _services(std::move(services))
    , _location(location)
    , _persistent(persistence == FTUEPersistence::persistent)
    , _dialogTitle(std::make_shared<talvo::StoredProperty<std::string>>(std::move(dialogTitle)))
    , _dialogMessage(std::make_shared<talvo::StoredProperty<std::string>>(std::move(dialogMessage)))
    , _dialogHasEverBeenShown(_services.ftueManager->ftueShownProperty(location))
{
    _buttonImages = talvo::derive(_dialogHasEverBeenShown, [](bool shown) {
        return shown ? dialogHasEverBeenShownImages() : dialogNeverShownImages();
    });
    _buttonVisible = talvo::derive(_dialogHasEverBeenShown,
                                   [persistent = _persistent](bool shown) { return persistent || !shown; });
    _animate = talvo::derive(
        _services.applicationState->applicationActive(), _dialogHasEverBeenShown, _popoverOpenedAtLeastOnce,
        [](bool active, bool shown, bool opened) { return active && !shown && !opened; });
    static const bool reflected = foundation::reflectClass(
        "FTUEButtonViewModel",
        foundation::StoredProperties<FTUEButtonViewModel>()
            .add("location", &FTUEButtonViewModel::_location)
            .add("persistent", &FTUEButtonViewModel::_persistent)
            .add("dialogTitle", &FTUEButtonViewModel::_dialogTitle)
            .add("dialogMessage", &FTUEButtonViewModel::_dialogMessage)
            .add("dialogHasEverBeenShown", &FTUEButtonViewModel::_dialogHasEverBeenShown)
            .add("buttonVisible", &FTUEButtonViewModel::_buttonVisible)
            .add("animate", &FTUEButtonViewModel::_animate)
            .add("popoverOpenedAtLeastOnce", &FTUEButtonViewModel::_popoverOpenedAtLeastOnce)
            .add("previousPopoverOpenValue", &FTUEButtonViewModel::_previousPopoverOpenValue));
    (void)reflected;
}

ButtonStateSet<std::shared_ptr<kit::Image>> FTUEButtonViewModel::dialogNeverShownImages()
{
    return ButtonStateSet<std::shared_ptr<kit::Image>>::all(
        kit::Image::named("ftue_question_mark_unclicked"));
}

ButtonStateSet<std::shared_ptr<kit::Image>> FTUEButtonViewModel::dialogHasEverBeenShownImages()
{
    return ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("ftue_question_mark_clicked"));
}

void FTUEButtonViewModel::popoverWillShow()
{
    _previousPopoverOpenValue = true;
    _popoverOpenedAtLeastOnce->setValue(true);
}

void FTUEButtonViewModel::popoverDidClose()
{
    // Only a close that follows an opening marks the hint.
    if (_previousPopoverOpenValue)
        _services.ftueManager->setFTUEShown(true, _location);
    _previousPopoverOpenValue = false;
}

void FTUEButtonViewModel::dialogButtonClicked()
{
    events.dialogButtonClicked.trigger();
}

} // namespace app
