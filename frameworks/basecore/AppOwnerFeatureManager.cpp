#include "frameworks/basecore/AppOwnerFeatureManager.h"

#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

#include <algorithm>

namespace basecore {

std::shared_ptr<AppOwnerFeatureManager>
AppOwnerFeatureManager::create(std::shared_ptr<AppOwnerManagerProtocol> appOwnerManager)
{
    auto manager = std::make_shared<AppOwnerFeatureManager>(std::move(appOwnerManager));
    manager->_updater.keepUpToDate({manager->_appOwnerManager->appOwner()}, manager,
                                   &AppOwnerFeatureManager::ownerChanged);
    return manager;
}

AppOwnerFeatureManager::AppOwnerFeatureManager(std::shared_ptr<AppOwnerManagerProtocol> appOwnerManager)
    : _appOwnerManager(std::move(appOwnerManager))
{
    foundation::precondition(_appOwnerManager != nullptr,
                             "AppOwnerFeatureManager needs the app owner manager");
    for (auto& event : _events)
        event = std::make_unique<EventWithHistoryAndMetadata<bool>>();
    static const bool reflected = foundation::reflectClass(
        "AppOwnerFeatureManager", foundation::StoredProperties<AppOwnerFeatureManager>().add(
                                      "generation", &AppOwnerFeatureManager::_generation));
    (void)reflected;
}

const EventWithHistoryAndMetadata<bool>& AppOwnerFeatureManager::featureEnabled(AppOwnerFeature feature) const
{
    return *_events[static_cast<std::size_t>(feature)];
}

void AppOwnerFeatureManager::ownerChanged()
{
    auto generation = ++_generation;
    std::weak_ptr<AppOwnerFeatureManager> weakSelf = weak_from_this();
    _appOwnerManager->requestEnabledFeatures(
        [weakSelf, generation](const std::vector<std::string>& names) {
            auto self = weakSelf.lock();
            if (!self || generation != self->_generation)
                return;
            for (std::size_t index = 0; index < self->_events.size(); ++index) {
                auto raw = kAppOwnerFeatures.rawValue(static_cast<AppOwnerFeature>(index));
                self->_events[index]->trigger(std::find(names.begin(), names.end(), raw) != names.end());
            }
        },
        [weakSelf, generation](const std::optional<foundation::ErrorValue>&) {
            auto self = weakSelf.lock();
            if (!self || generation != self->_generation)
                return;
            for (auto& event : self->_events) {
                if (!event->latest())
                    event->trigger(false);
            }
        });
}

} // namespace basecore
