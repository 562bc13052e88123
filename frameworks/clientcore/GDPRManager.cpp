#include "frameworks/clientcore/GDPRManager.h"

#include "frameworks/api/GDPRService.h"
#include "frameworks/basecore/Cluster.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace clientcore {

GDPRManager::GDPRManager(std::shared_ptr<api::GDPRServiceProtocol> gdprService)
    : _service(std::move(gdprService))
{
    foundation::precondition(_service != nullptr, "GDPRManager: no GDPR service");
}

void GDPRManager::logConsent(std::function<void()> onSuccess, std::function<void()> onFailure)
{
    _service->logConsent(
        [onSuccess] {
            if (onSuccess)
                onSuccess();
        },
        [onFailure](std::optional<api::QACError> error) {
            LOG_WARNING("GDPR: the consent could not be recorded: {}",
                        error ? error->description() : std::string("no answer"));
            if (onFailure)
                onFailure();
        });
}

foundation::URL GDPRManager::termsOfServiceURL() const
{
    return basecore::Cluster::knownWebURL(basecore::KnownClusterType::production)
        .appendingPathComponent("terms");
}

foundation::URL GDPRManager::privacyPolicyURL() const
{
    return basecore::Cluster::knownWebURL(basecore::KnownClusterType::production)
        .appendingPathComponent("privacy");
}

} // namespace clientcore
