#pragma once

#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Property.h"

#include <memory>

namespace app {

// Where the update manager is in finding, fetching and installing an update.
enum class UpdateStatuses {
    noUpdate,
    searchingForUpdate,
    updateFound,
    confirmingUpdate,
    updateDownloading,
    updateReady,
    updateInstalling,
    updateError,
    updateUnavailable,
};

// What the application shell uses of the update manager: its state for the menu, the deferral input
// and the two checks. The updates subsystem implements it and adds the rest of its surface here.
class UpdateManagerProtocol {
public:
    virtual ~UpdateManagerProtocol() = default;

    virtual std::shared_ptr<const talvo::Property<UpdateStatuses>> updateStatus() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> updateInProgress() const = 0;
    // While it is true updates are held back; one held back is looked for again when it turns false.
    virtual const std::shared_ptr<talvo::ConnectableProperty<bool>>& deferUpdates() const = 0;
    // A check whose result is not shown to the user; it also schedules the next periodic check.
    virtual void checkForUpdate() = 0;
    // Installs a ready update (restarting the application), else checks with the status shown.
    virtual void checkForOrInstallUpdate() = 0;
};

} // namespace app
