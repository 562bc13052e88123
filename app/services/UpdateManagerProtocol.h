#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/ErrorValue.h"

#include <memory>
#include <optional>
#include <string>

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

// What the update manager tells the user about, raised while a check's outcome is to be shown.
class UpdateManagerEvents final {
public:
    // The updater aborted with this error.
    basecore::EventWithMetadata<foundation::ErrorValue> notifyUserUpdateFailed;
    // The check ended without an update to install.
    basecore::Event notifyUserNoUpdateAvailable;
    // A forced update is available but the release channel allows none: only an administrator helps.
    basecore::Event notifyUserUpdateRequiredByAdministrator;
};

// What the application shell uses of the update manager: its state for the menu and the main window,
// the user-facing events, the deferral input and the two checks. The updates subsystem implements it and adds
// the rest of its surface here.
class UpdateManagerProtocol {
public:
    virtual ~UpdateManagerProtocol() = default;

    virtual std::shared_ptr<const talvo::Property<UpdateStatuses>> updateStatus() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> updateInProgress() const = 0;
    // True while an update that must be installed is available; joins are refused meanwhile.
    virtual std::shared_ptr<const talvo::Property<bool>> forcedUpdateAvailable() const = 0;
    // True while the current check's progress and outcome are to be shown (a check the user started).
    virtual std::shared_ptr<const talvo::Property<bool>> displayStatusToUser() const = 0;
    // The application's name as the update manager presents it.
    virtual std::shared_ptr<const talvo::Property<std::string>> applicationName() const = 0;
    // The running version, and the version the feed offered last (none before an update was found).
    virtual std::shared_ptr<const talvo::Property<std::string>> currentApplicationVersion() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>>
    latestApplicationVersion() const = 0;
    // The offered update's notes as HTML, kept while the user is to be asked; none otherwise.
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>> releaseNotes() const = 0;
    virtual const UpdateManagerEvents& events() const = 0;
    // While it is true updates are held back; one held back is looked for again when it turns false.
    virtual const std::shared_ptr<talvo::ConnectableProperty<bool>>& deferUpdates() const = 0;
    // A check whose result is not shown to the user; it also schedules the next periodic check.
    virtual void checkForUpdate() = 0;
    // Arms the daily check, which nothing arms before; again, it moves the check to the next day's
    // time. The local time of the check takes the calendar's data, which the main window's first
    // frame does not need: the start-up asks once that frame shows.
    virtual void scheduleUpdateCheck() = 0;
    // Installs a ready update (restarting the application), else checks with the status shown.
    virtual void checkForOrInstallUpdate() = 0;
    // The user's answer to the offered update; ignored unless the user is being asked.
    virtual void confirmUpdate() = 0;
    virtual void rejectUpdate() = 0;
};

} // namespace app
