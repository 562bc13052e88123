#pragma once

#include "app/services/UpdateManagerProtocol.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

// The update manager as the update windows and their models see it.
namespace maintenancetest {

template <typename T> inline std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// The update manager's state as the test sets it; the answers are counted.
class FakeUpdateManager final : public app::UpdateManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<app::UpdateStatuses>> updateStatus() const override
    {
        return status;
    }
    std::shared_ptr<const talvo::Property<bool>> updateInProgress() const override { return inProgress; }
    std::shared_ptr<const talvo::Property<bool>> forcedUpdateAvailable() const override { return forced; }
    std::shared_ptr<const talvo::Property<bool>> displayStatusToUser() const override { return inProgress; }
    std::shared_ptr<const talvo::Property<std::string>> applicationName() const override { return name; }
    std::shared_ptr<const talvo::Property<std::string>> currentApplicationVersion() const override
    {
        return current;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>>
    latestApplicationVersion() const override
    {
        return latest;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> releaseNotes() const override
    {
        return notes;
    }
    const app::UpdateManagerEvents& events() const override { return _events; }
    const std::shared_ptr<talvo::ConnectableProperty<bool>>& deferUpdates() const override { return _defer; }
    void checkForUpdate() override {}
    void scheduleUpdateCheck() override {}
    void checkForOrInstallUpdate() override {}
    void confirmUpdate() override { ++confirms; }
    void rejectUpdate() override { ++rejects; }

    std::shared_ptr<talvo::StoredProperty<app::UpdateStatuses>> status =
        stored(app::UpdateStatuses::noUpdate);
    std::shared_ptr<talvo::StoredProperty<bool>> inProgress = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> forced = stored(false);
    std::shared_ptr<talvo::StoredProperty<std::string>> name = stored(std::string("Corvana"));
    std::shared_ptr<talvo::StoredProperty<std::string>> current = stored(std::string("0.1.0"));
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> latest =
        stored(std::optional<std::string>("0.2.0"));
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> notes =
        stored(std::optional<std::string>());
    int confirms = 0;
    int rejects = 0;

private:
    app::UpdateManagerEvents _events;
    std::shared_ptr<talvo::ConnectableProperty<bool>> _defer =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
};

} // namespace maintenancetest
