#pragma once

#include "app/services/EmailPreferenceManagerProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/foundation/URL.h"

#include <memory>

namespace api {
class GDPRServiceProtocol;
class WebLoginCodeServiceProtocol;
} // namespace api
namespace basecore {
class AppOwnerManagerProtocol;
class OutOfMeetingClusterProviderProtocol;
class UserDefaultsProtocol;
class UserSessionProtocol;
} // namespace basecore

namespace app {

// Decides when the e-mail marketing invitation is due. It is due while all of these hold:
//   1. it has not been acknowledged on this machine ("localEmailMarketingAcknowledgement");
//   2. the service does not report the preferences as reviewed;
//   3. the app owner has the feature "zelk_email_preference_center_pitch";
//   4. a sign-in time is recorded ("userLastLoginTimestamp") and now is more than 86400 seconds after it;
//   5. the user is signed in.
// The rule is recalculated when one of these inputs changes (time passing alone does not); each time it
// turns due the event fires.
//
// On every change of the signed-in flag (and at creation) the inputs are refreshed: signed in, the
// GDPR service and the app owner's features are asked (a failure counts as "reviewed" and "switched
// off", with a warning) and the sign-in time is kept, or set to now when there is none; signed out, no
// request is sent and the inputs fall back to reviewed, switched off and no sign-in time (0, stored).
// The sign-in time and the acknowledgement are stored in the user defaults on every change; a sign-in
// time set at creation is stored at once, so that the one-day delay counts from the first sign-in seen
// and not from each start.
//
// Main thread only; the services must answer on the main thread. Answers that arrive after the manager
// is gone are dropped.
class EmailPreferenceManager final : public EmailPreferenceManagerProtocol,
                                     public std::enable_shared_from_this<EmailPreferenceManager> {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    static constexpr const char* emailPreferenceFeature = "zelk_email_preference_center_pitch";
    // How long after signing in the invitation may come, in seconds.
    static constexpr double kDelayAfterSignIn = 86400;

    static std::shared_ptr<EmailPreferenceManager>
    create(std::shared_ptr<api::GDPRServiceProtocol> gdprService,
           std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
           std::shared_ptr<basecore::UserSessionProtocol> userSession,
           std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
           std::shared_ptr<basecore::OutOfMeetingClusterProviderProtocol> outOfMeetingClusterProvider,
           std::shared_ptr<api::WebLoginCodeServiceProtocol> webLoginCodeService);

    // Use `create`, which also starts following the session.
    EmailPreferenceManager(
        CreationKey, std::shared_ptr<api::GDPRServiceProtocol> gdprService,
        std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
        std::shared_ptr<basecore::UserSessionProtocol> userSession,
        std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
        std::shared_ptr<basecore::OutOfMeetingClusterProviderProtocol> outOfMeetingClusterProvider,
        std::shared_ptr<api::WebLoginCodeServiceProtocol> webLoginCodeService);

    const EmailPreferenceManagerEvents& events() const override { return _events; }
    void emailMarketingPreferencesURL(std::function<void(foundation::URL)> completion) const override;
    void authorizeEmailMarketingAcknowledgement() override;
    void shouldRequireEmailMarketingAcknowledgement() override;

    // Whether the invitation is due now, as last calculated.
    std::shared_ptr<const talvo::Property<bool>> requireEmailMarketingAcknowledgement() const
    {
        return _requireEmailMarketingAcknowledgement;
    }

private:
    void start();
    void updateCloudEmailMarketingPreferencesReviewed();
    void updateEmailPreferenceCenterPitchFeatureEnabled();
    void updateUserLastLoginTimestamp();
    void cloudEmailMarketingPreferencesReviewed(std::function<void(bool)> completion);
    void emailPreferenceCenterPitchFeatureEnabled(std::function<void(bool)> completion);
    bool signedIn() const;

    std::shared_ptr<talvo::StoredProperty<bool>> _cloudEmailMarketingReviewed;
    std::shared_ptr<talvo::StoredProperty<bool>> _emailPreferenceCenterPitchFeatureEnabled;
    EmailPreferenceManagerEvents _events;
    std::shared_ptr<api::GDPRServiceProtocol> _gdprService;
    std::shared_ptr<basecore::UserDefaultsProtocol> _userDefaults;
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    std::shared_ptr<basecore::AppOwnerManagerProtocol> _appOwnerManager;
    std::shared_ptr<basecore::OutOfMeetingClusterProviderProtocol> _outOfMeetingClusterProvider;
    std::shared_ptr<api::WebLoginCodeServiceProtocol> _webLoginCodeService;
    std::shared_ptr<talvo::StoredProperty<bool>> _localEmailMarketingAcknowledgement;
    std::shared_ptr<talvo::StoredProperty<double>> _userLastLoginTimestamp;
    std::shared_ptr<talvo::DerivedProperty<bool>> _requireEmailMarketingAcknowledgement;
    // Declared last: its reactions use the fields above and end first.
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
