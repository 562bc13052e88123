#include "frameworks/basecore/FeatureOverrideManager.h"

#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Log.h"

namespace basecore {

FeatureOverrideManager::FeatureOverrideManager()
    : _overrides(
          std::make_shared<talvo::StoredProperty<std::map<std::string, bool>>>(std::map<std::string, bool>()))
{
    static const bool reflected = foundation::reflectClass(
        "FeatureOverrideManager", foundation::StoredProperties<FeatureOverrideManager>().add(
                                      "overrides", &FeatureOverrideManager::_overrides));
    (void)reflected;
}

void FeatureOverrideManager::setFeatureOverrides(const std::map<std::string, bool>& overrides)
{
    for (const auto& [name, enabled] : overrides)
        LOG_INFO("Feature override: {} is {}", name, enabled ? "on" : "off");
    _overrides->setValue(overrides);
}

std::optional<bool> FeatureOverrideManager::featureOverride(std::string_view name) const
{
    const auto& overrides = _overrides->value();
    auto found = overrides.find(std::string(name));
    if (found == overrides.end())
        return std::nullopt;
    return found->second;
}

bool FeatureOverrideManager::isFeatureEnabled(std::string_view name, bool serviceValue) const
{
    return featureOverride(name).value_or(serviceValue);
}

} // namespace basecore
