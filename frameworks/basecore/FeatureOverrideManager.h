#pragma once

#include "frameworks/talvo/StoredProperty.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace basecore {

// Features switched on or off locally (a developer's configuration file), over what the service says.
// Names are the meeting features' names ("chat", "disable_content_sharing", "zelk_mac_rdc").
class FeatureOverrideManagerProtocol {
public:
    virtual ~FeatureOverrideManagerProtocol() = default;
    // Replaces the overrides.
    virtual void setFeatureOverrides(const std::map<std::string, bool>& overrides) = 0;
    virtual std::shared_ptr<const talvo::Property<std::map<std::string, bool>>> featureOverrides() const = 0;
    // The override of a feature, absent when it has none.
    virtual std::optional<bool> featureOverride(std::string_view name) const = 0;
    // The override when there is one, else the service's value.
    virtual bool isFeatureEnabled(std::string_view name, bool serviceValue) const = 0;
};

class FeatureOverrideManager final : public FeatureOverrideManagerProtocol {
public:
    FeatureOverrideManager();

    void setFeatureOverrides(const std::map<std::string, bool>& overrides) override;
    std::shared_ptr<const talvo::Property<std::map<std::string, bool>>> featureOverrides() const override
    {
        return _overrides;
    }
    std::optional<bool> featureOverride(std::string_view name) const override;
    bool isFeatureEnabled(std::string_view name, bool serviceValue) const override;

private:
    std::shared_ptr<talvo::StoredProperty<std::map<std::string, bool>>> _overrides;
};

} // namespace basecore
