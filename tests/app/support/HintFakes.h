#pragma once

#include "app/preferences/FirstTimeHints/FTUEManager.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/ui/hints/FTUEButtonViewModel.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/support/ApplicationStateFakes.h"

#include <memory>
#include <optional>
#include <string>

namespace apptest {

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
        auto state = activeApplicationState();
        container.registerService<app::ApplicationStateProtocol>(
            [state](basecore::Resolver&) { return state; });
    }
    return manager;
}

} // namespace apptest
