#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/PropertyValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {
class UserDefaults;
}

namespace basecore {

// The application's settings store as the services use it: typed reads with the platform's absent
// values and typed writes. Services are handed this interface, never the store itself, so tests give
// them a suite of their own.
class UserDefaultsProtocol {
public:
    virtual ~UserDefaultsProtocol() = default;

    // The stored (or registered) value as it stands; nothing when absent.
    virtual std::optional<foundation::PropertyValue> object(std::string_view key) const = 0;
    // Nothing when absent or not a string.
    virtual std::optional<std::string> string(std::string_view key) const = 0;
    // Nothing when absent or not data.
    virtual std::optional<foundation::Data> data(std::string_view key) const = 0;
    // false when absent.
    virtual bool boolForKey(std::string_view key) const = 0;
    // 0 when absent.
    virtual std::int64_t integer(std::string_view key) const = 0;
    // 0 when absent.
    virtual double doubleForKey(std::string_view key) const = 0;

    // Stores a value; an absent value removes the key.
    virtual void set(std::optional<foundation::PropertyValue> value, std::string_view key) = 0;
    virtual void removeObject(std::string_view key) = 0;
    // Removes every stored value of the suite `domainName`.
    virtual void removePersistentDomain(std::string_view domainName) = 0;
};

// `UserDefaultsProtocol` over the foundation's defaults of one suite.
class DefaultsStore final : public UserDefaultsProtocol {
public:
    // The standard suite "com.corvananet.Zelk".
    static std::shared_ptr<DefaultsStore> standard();
    // A store over a suite by name (the name must be valid, see foundation::UserDefaults).
    static std::shared_ptr<DefaultsStore> forSuite(std::string suiteName);

    explicit DefaultsStore(std::shared_ptr<foundation::UserDefaults> defaults);

    const std::shared_ptr<foundation::UserDefaults>& userDefaults() const { return _defaults; }

    std::optional<foundation::PropertyValue> object(std::string_view key) const override;
    std::optional<std::string> string(std::string_view key) const override;
    std::optional<foundation::Data> data(std::string_view key) const override;
    bool boolForKey(std::string_view key) const override;
    std::int64_t integer(std::string_view key) const override;
    double doubleForKey(std::string_view key) const override;
    void set(std::optional<foundation::PropertyValue> value, std::string_view key) override;
    void removeObject(std::string_view key) override;
    void removePersistentDomain(std::string_view domainName) override;

private:
    std::shared_ptr<foundation::UserDefaults> _defaults;
};

} // namespace basecore
