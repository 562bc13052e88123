/*
 * Supplies the consent notice's text and handles clicks on its two links. A click arrives as a
 * plain index, which selects the page to open and the link type to record.
 */
#include "app/services/JoiningConsent.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/AppAnalyticsProperty.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/clientcore/GDPRManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "platform/foundation/Localization.h"

namespace app {

std::string joiningConsentNotice()
{
    return foundation::localized("By continuing, I confirm that I have read and I understand the {{Terms of "
                                 "Service}} and {{Privacy Policy}}",
                                 "GDPR Terms of Service and Privacy Policy disclaimer - translators please "
                                 "leave the characters '{{' '}}' alone");
}

void openJoiningConsentLink(int hypertextClicked, common::WorkspaceProtocol& workspace,
                            const clientcore::GDPRManagerProtocol& gdprManager,
                            basecore::Analytics& analytics)
{
    // Starts as the terms of service, so only the privacy policy case has to change it.
    GDPRHypertext link = GDPRHypertext::termsOfService;
    switch (hypertextClicked) {
    case static_cast<int>(GDPRHypertext::termsOfService):
        workspace.open(gdprManager.termsOfServiceURL());
        break;
    case static_cast<int>(GDPRHypertext::privacyPolicy):
        workspace.open(gdprManager.privacyPolicyURL());
        link = GDPRHypertext::privacyPolicy;
        break;
    default:
        // Returns before the tracking below, so an index such as 2 opens no page and records no
        // event.
        return;
    }
    // Runs after open() whatever came of it: the event counts the click, not a page that loaded.
    analytics.track(AppAnalyticsEvent::gdprLinkSelected,
                    {AppAnalyticsProperty::gdpr_link_type(link),
                     AppAnalyticsProperty::gdpr_link_source("joining_meeting")});
}

} // namespace app
