#include "app/services/JoiningConsent.h"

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
    const char* linkType = nullptr;
    switch (hypertextClicked) {
    case 0:
        workspace.open(gdprManager.termsOfServiceURL());
        linkType = "terms_of_service";
        break;
    case 1:
        workspace.open(gdprManager.privacyPolicyURL());
        linkType = "privacy_policy";
        break;
    default:
        return;
    }
    analytics.track(basecore::NamedAnalyticsEvent("gdprLinkSelected"),
                    {basecore::AnalyticsProperty("gdpr_link_type", linkType),
                     basecore::AnalyticsProperty("gdpr_link_source", "joining_meeting")});
}

} // namespace app
