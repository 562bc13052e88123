#include "app/maintenance/UpdateWindowViewModels.h"

#include "app/services/ApplicationStateProtocol.h"
#include "app/services/ContainerProvider.h"
#include "app/services/UpdateManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextFormat.h"

namespace app {

UpdateConfirmationWindowViewModel::UpdateConfirmationWindowViewModel()
    : UpdateConfirmationWindowViewModel(appContainer())
{
}

UpdateConfirmationWindowViewModel::UpdateConfirmationWindowViewModel(
    const std::shared_ptr<basecore::Container>& container)
    : _updateManager(container->resolveRequired<UpdateManagerProtocol>())
    , _applicationState(container->resolveRequired<ApplicationStateProtocol>())
{
    _titleText =
        talvo::derive(_updateManager->forcedUpdateAvailable(), _updateManager->applicationName(),
                      [](bool forced, const std::string& name) {
                          const auto format =
                              forced ? foundation::localized("A required update to %@ is now available.")
                                     : foundation::localized("A new version of %@ is now available!");
                          return foundation::Text::localizedFormat("", format, name);
                      });
    _descriptionText = talvo::derive(
        _updateManager->currentApplicationVersion(), _updateManager->latestApplicationVersion(),
        _updateManager->forcedUpdateAvailable(), _updateManager->applicationName(),
        [](const std::string& current, const std::optional<std::string>& latest, bool forced,
           const std::string& name) {
            const auto format =
                forced ? foundation::localized("%@ %@ is now available \u2014 you have %@. You must install "
                                               "this update to continue.")
                       : foundation::localized(
                             "%@ %@ is now available \u2014 you have %@. Would you like to download it now?");
            return foundation::Text::localizedFormat("", format, name, latest.value_or(std::string()),
                                                     current);
        });
    _dontInstallButtonText = talvo::derive(_updateManager->forcedUpdateAvailable(), [](bool forced) {
        return forced ? foundation::localized("Quit") : foundation::localized("Don't Install");
    });
    _releaseNoteViewHidden = talvo::derive(_updateManager->releaseNotes(),
                                           [](const std::optional<std::string>& notes) { return !notes; });
    _titleTextKvo = talvo::makeKvoCompatible(_titleText);
    _descriptionTextKvo = talvo::makeKvoCompatible(_descriptionText);
    _dontInstallButtonTextKvo = talvo::makeKvoCompatible(_dontInstallButtonText);
    static const bool reflected = foundation::reflectClass(
        "UpdateConfirmationWindowViewModel",
        foundation::StoredProperties<UpdateConfirmationWindowViewModel>()
            .add("titleText", &UpdateConfirmationWindowViewModel::_titleText)
            .add("titleTextKvo", &UpdateConfirmationWindowViewModel::_titleTextKvo)
            .add("descriptionText", &UpdateConfirmationWindowViewModel::_descriptionText)
            .add("descriptionTextKvo", &UpdateConfirmationWindowViewModel::_descriptionTextKvo)
            .add("dontInstallButtonText", &UpdateConfirmationWindowViewModel::_dontInstallButtonText)
            .add("dontInstallButtonTextKvo", &UpdateConfirmationWindowViewModel::_dontInstallButtonTextKvo)
            .add("releaseNoteViewHidden", &UpdateConfirmationWindowViewModel::_releaseNoteViewHidden));
    (void)reflected;
}

UpdateConfirmationWindowViewModel::~UpdateConfirmationWindowViewModel() = default;

std::shared_ptr<const talvo::Property<std::optional<std::string>>>
UpdateConfirmationWindowViewModel::releaseNoteText() const
{
    return _updateManager->releaseNotes();
}

void UpdateConfirmationWindowViewModel::installNow()
{
    _updateManager->confirmUpdate();
}

void UpdateConfirmationWindowViewModel::doNotInstall()
{
    if (_updateManager->forcedUpdateAvailable()->value())
        _applicationState->quitApplication();
    else
        _updateManager->rejectUpdate();
}

UpdateStatusWindowViewModel::UpdateStatusWindowViewModel()
    : UpdateStatusWindowViewModel(appContainer())
{
}

UpdateStatusWindowViewModel::UpdateStatusWindowViewModel(
    const std::shared_ptr<basecore::Container>& container)
    : _updateManager(container->resolveRequired<UpdateManagerProtocol>())
{
    _windowTitleText = talvo::derive(_updateManager->applicationName(), [](const std::string& name) {
        return foundation::Text::localizedFormat("", foundation::localized("Updating %@"), name);
    });
    _titleText = talvo::derive(_updateManager->updateStatus(), [](UpdateStatuses status) {
        switch (status) {
        case UpdateStatuses::searchingForUpdate:
            return foundation::localized("Checking for updates...");
        case UpdateStatuses::updateDownloading:
            return foundation::localized("Downloading update...");
        case UpdateStatuses::updateInstalling:
            return foundation::localized("Installing update...");
        default:
            return std::string();
        }
    });
    _titleTextKvo = talvo::makeKvoCompatible(_titleText);
    static const bool reflected =
        foundation::reflectClass("UpdateStatusWindowViewModel",
                                 foundation::StoredProperties<UpdateStatusWindowViewModel>()
                                     .add("statusText", &UpdateStatusWindowViewModel::_statusText)
                                     .add("windowTitleText", &UpdateStatusWindowViewModel::_windowTitleText)
                                     .add("titleText", &UpdateStatusWindowViewModel::_titleText)
                                     .add("titleTextKvo", &UpdateStatusWindowViewModel::_titleTextKvo));
    (void)reflected;
}

UpdateStatusWindowViewModel::~UpdateStatusWindowViewModel() = default;

} // namespace app
