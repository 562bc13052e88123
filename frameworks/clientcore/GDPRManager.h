#pragma once

#include "platform/foundation/URL.h"

#include <functional>
#include <memory>

namespace api {
class GDPRServiceProtocol;
struct QACError;
} // namespace api

namespace clientcore {

// Data-protection consent and the legal pages.
class GDPRManagerProtocol {
public:
    virtual ~GDPRManagerProtocol() = default;
    // Records the signed-in user's consent; exactly one of the handlers runs, on the main thread.
    virtual void logConsent(std::function<void()> onSuccess, std::function<void()> onFailure) = 0;
    virtual foundation::URL termsOfServiceURL() const = 0;
    virtual foundation::URL privacyPolicyURL() const = 0;
};

// Over the REST client's GDPR service. The legal pages live on the production cluster's web site.
class GDPRManager final : public GDPRManagerProtocol {
public:
    explicit GDPRManager(std::shared_ptr<api::GDPRServiceProtocol> gdprService);

    void logConsent(std::function<void()> onSuccess, std::function<void()> onFailure) override;
    foundation::URL termsOfServiceURL() const override;
    foundation::URL privacyPolicyURL() const override;

private:
    std::shared_ptr<api::GDPRServiceProtocol> _service;
};

} // namespace clientcore
