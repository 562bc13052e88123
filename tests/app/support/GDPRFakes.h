/*
 * Answers the consent and legal-page questions at once, with no service behind them.
 */
#pragma once

#include "frameworks/clientcore/GDPRManager.h"
#include "platform/foundation/URL.h"

#include <functional>

namespace apptest {

// Consent always recorded; the legal pages at fixed addresses.
class FixedGDPRManager final : public clientcore::GDPRManagerProtocol {
public:
    // Runs `onSuccess` before returning, so it must hold a callable; the failure callback is
    // dropped.
    void logConsent(std::function<void()> onSuccess, std::function<void()>) override { onSuccess(); }
    foundation::URL termsOfServiceURL() const override
    {
        return *foundation::URL::fromString("https://corvana.example/terms");
    }
    foundation::URL privacyPolicyURL() const override
    {
        return *foundation::URL::fromString("https://corvana.example/privacy");
    }
};

} // namespace apptest
