#pragma once

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/UserDefaults.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace hinttest {

// A defaults store of its own (in the test's home) that also lists the keys written through it.
class RecordingDefaults final : public basecore::UserDefaultsProtocol {
public:
    RecordingDefaults()
    {
        static std::atomic<int> counter{0};
        _store =
            basecore::DefaultsStore::forSuite("com.corvananet.Zelk.hinttest" + std::to_string(++counter));
        _store->removePersistentDomain(_store->userDefaults()->suiteName());
    }

    std::vector<std::string> writtenKeys;

    std::optional<foundation::PropertyValue> object(std::string_view key) const override
    {
        return _store->object(key);
    }
    std::optional<std::string> string(std::string_view key) const override { return _store->string(key); }
    std::optional<foundation::Data> data(std::string_view key) const override { return _store->data(key); }
    bool boolForKey(std::string_view key) const override { return _store->boolForKey(key); }
    std::int64_t integer(std::string_view key) const override { return _store->integer(key); }
    double doubleForKey(std::string_view key) const override { return _store->doubleForKey(key); }
    void set(std::optional<foundation::PropertyValue> value, std::string_view key) override
    {
        writtenKeys.emplace_back(key);
        _store->set(std::move(value), key);
    }
    void removeObject(std::string_view key) override { _store->removeObject(key); }
    void removePersistentDomain(std::string_view domainName) override
    {
        _store->removePersistentDomain(domainName);
    }

    // The stored Boolean under `key`, or none when the key is absent.
    std::optional<bool> storedBool(std::string_view key) const
    {
        auto value = _store->object(key);
        if (!value || !value->boolean())
            return std::nullopt;
        return *value->boolean();
    }

private:
    std::shared_ptr<basecore::DefaultsStore> _store;
};

} // namespace hinttest
