#pragma once

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/foundation/UserDefaults.h"

#include <memory>
#include <string>

namespace basecoretest {

// A defaults suite of its own for one test, emptied first.
inline std::shared_ptr<basecore::DefaultsStore> freshDefaults(const std::string& name)
{
    auto store = basecore::DefaultsStore::forSuite("com.corvananet.test." + name);
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

} // namespace basecoretest
