#pragma once

#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}
namespace talvo {
class KvoCompatibleProperty;
}

namespace app {

class ApplicationStateProtocol;
class UpdateManagerProtocol;

// The texts of the window that offers an update, optional or required, with its notes, and its two
// answers: install now, or (for a required update) quit, else do not install. Everything derives from
// the update manager. Main thread only.
class UpdateConfirmationWindowViewModel final {
public:
    // From the application's container; the update manager and the application state must be there.
    UpdateConfirmationWindowViewModel();
    explicit UpdateConfirmationWindowViewModel(const std::shared_ptr<basecore::Container>& container);
    ~UpdateConfirmationWindowViewModel();

    std::shared_ptr<const talvo::Property<std::string>> title() const { return _titleText; }
    std::shared_ptr<const talvo::Property<std::string>> description() const { return _descriptionText; }
    std::shared_ptr<const talvo::Property<std::string>> dontInstallButton() const
    {
        return _dontInstallButtonText;
    }
    // For bindings under "titleText", "descriptionText" and "dontInstallButtonText".
    const std::shared_ptr<talvo::KvoCompatibleProperty>& titleText() const { return _titleTextKvo; }
    const std::shared_ptr<talvo::KvoCompatibleProperty>& descriptionText() const
    {
        return _descriptionTextKvo;
    }
    const std::shared_ptr<talvo::KvoCompatibleProperty>& dontInstallButtonText() const
    {
        return _dontInstallButtonTextKvo;
    }
    // The release notes as HTML; none hides the notes.
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> releaseNoteText() const;
    std::shared_ptr<const talvo::Property<bool>> releaseNoteViewHidden() const
    {
        return _releaseNoteViewHidden;
    }

    void installNow();
    void doNotInstall();

private:
    std::shared_ptr<UpdateManagerProtocol> _updateManager;
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
    std::shared_ptr<const talvo::Property<std::string>> _titleText;
    std::shared_ptr<talvo::KvoCompatibleProperty> _titleTextKvo;
    std::shared_ptr<const talvo::Property<std::string>> _descriptionText;
    std::shared_ptr<talvo::KvoCompatibleProperty> _descriptionTextKvo;
    std::shared_ptr<const talvo::Property<std::string>> _dontInstallButtonText;
    std::shared_ptr<talvo::KvoCompatibleProperty> _dontInstallButtonTextKvo;
    std::shared_ptr<const talvo::Property<bool>> _releaseNoteViewHidden;
};

// The texts of the small window shown while an update is looked for, downloaded and installed.
class UpdateStatusWindowViewModel final {
public:
    UpdateStatusWindowViewModel();
    explicit UpdateStatusWindowViewModel(const std::shared_ptr<basecore::Container>& container);
    ~UpdateStatusWindowViewModel();

    std::shared_ptr<const talvo::Property<std::string>> windowTitleText() const { return _windowTitleText; }
    std::shared_ptr<const talvo::Property<std::string>> title() const { return _titleText; }
    // For bindings under "titleText".
    const std::shared_ptr<talvo::KvoCompatibleProperty>& titleText() const { return _titleTextKvo; }
    // A line under the title; empty until something sets it.
    const std::shared_ptr<talvo::StoredProperty<std::string>>& statusText() const { return _statusText; }

private:
    std::shared_ptr<UpdateManagerProtocol> _updateManager;
    std::shared_ptr<talvo::StoredProperty<std::string>> _statusText =
        std::make_shared<talvo::StoredProperty<std::string>>(std::string());
    std::shared_ptr<const talvo::Property<std::string>> _windowTitleText;
    std::shared_ptr<const talvo::Property<std::string>> _titleText;
    std::shared_ptr<talvo::KvoCompatibleProperty> _titleTextKvo;
};

} // namespace app
