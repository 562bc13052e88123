#pragma once

#include "app/preferences/FirstTimeHints/FTUEButtonViewModel.h"
#include "app/preferences/FirstTimeHints/FTUEManager.h"
#include "app/services/ApplicationStateProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/UserDefaults.h"

#include <memory>
#include <optional>
#include <string>

namespace apptest {

// An application state whose activity a test switches; the rest does nothing.
class SwitchableApplicationState final : public app::ApplicationStateProtocol {
public:
    const std::shared_ptr<talvo::StoredProperty<bool>> active =
        std::make_shared<talvo::StoredProperty<bool>>(true);

    void quitApplication() override {}
    int pid() const override { return 1; }
    std::shared_ptr<const talvo::Property<bool>> applicationActive() const override { return active; }
    std::shared_ptr<const talvo::Property<bool>> applicationInBackground() const override { return _off; }
    std::shared_ptr<const talvo::Property<bool>> terminating() const override { return _off; }
    std::optional<double> applicationHeight() const override { return std::nullopt; }
    std::optional<double> applicationWidth() const override { return std::nullopt; }
    bool applicationFullscreen() const override { return false; }
    void pushApplicationToForeground() override {}
    void pushMainWindowToBackground() override {}
    void unminimizeApplication() override {}
    void setFullscreen(bool) override {}
    void setTerminating(bool) override {}
    void restartApplication() override {}
    void restartApplicationToInstallUpdate() override {}

private:
    const std::shared_ptr<talvo::StoredProperty<bool>> _off =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

// A defaults store of its own, emptied, in the test's home.
inline std::shared_ptr<basecore::DefaultsStore> freshHintDefaults()
{
    static int counter = 0;
    auto store = basecore::DefaultsStore::forSuite("com.corvananet.Zelk.hints" + std::to_string(++counter));
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

// The first-time hint flags over `defaults`, and an active application unless the container already
// has an application state: what the screens that place hints resolve.
inline std::shared_ptr<app::FTUEManager>
registerHintServices(basecore::Container& container, std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
{
    auto manager = std::make_shared<app::FTUEManager>(std::move(defaults));
    container.registerService<app::FTUEManagerProtocol>([manager](basecore::Resolver&) { return manager; });
    if (!container.resolve<app::ApplicationStateProtocol>()) {
        auto state = std::make_shared<SwitchableApplicationState>();
        container.registerService<app::ApplicationStateProtocol>(
            [state](basecore::Resolver&) { return state; });
    }
    return manager;
}

} // namespace apptest
