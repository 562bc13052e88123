#pragma once

#include "platform/foundation/URL.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace foundation {
class Bundle;
}

namespace common {

// A bundle's names and place, through an interface, so tests put their own in its place.
class BundleProtocol {
public:
    virtual ~BundleProtocol() = default;
    virtual std::string appName() const = 0;
    virtual std::string displayName() const = 0;
    virtual std::string versionString() const = 0;
    virtual std::optional<std::string> bundleIdentifier() const = 0;
    virtual std::filesystem::path bundlePath() const = 0;
};

// A bundle, the main one unless told.
class BundleWrapper final : public BundleProtocol {
public:
    explicit BundleWrapper(std::shared_ptr<const foundation::Bundle> bundle);
    std::string appName() const override;
    std::string displayName() const override;
    std::string versionString() const override;
    std::optional<std::string> bundleIdentifier() const override;
    std::filesystem::path bundlePath() const override;

private:
    std::shared_ptr<const foundation::Bundle> _bundle;
};

} // namespace common
