/*
 * Works out when the e-mail marketing invitation is due and builds the address of the page it
 * leads to. The session's signed-in flag drives three refreshes, which write their results into
 * stored properties; a derived property combines these, and its change fires the event. Two of the
 * stored properties are also written back to the user defaults, which supply their starting
 * values. Construction only wires the rule; start must follow before anything reacts to the
 * session.
 */
#include "app/shell/EmailPreferenceManager.h"

#include "app/services/UserDefaultsKeys.h"
#include "frameworks/api/GDPRService.h"
#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/api/WebLoginCodeService.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextCompare.h"
#include "platform/foundation/Weak.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace app {

namespace Keys = UserDefaultsKeys;

// Two steps are needed because start calls shared_from_this, which works only once a shared_ptr
// owns the object. The private key type lets make_shared use the public constructor while keeping
// other callers on this path.
std::shared_ptr<EmailPreferenceManager> EmailPreferenceManager::create(
    std::shared_ptr<api::GDPRServiceProtocol> gdprService,
    std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
    std::shared_ptr<basecore::UserSessionProtocol> userSession,
    std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
    std::shared_ptr<basecore::OutOfMeetingClusterProviderProtocol> outOfMeetingClusterProvider,
    std::shared_ptr<api::WebLoginCodeServiceProtocol> webLoginCodeService)
{
    auto manager = std::make_shared<EmailPreferenceManager>(
        CreationKey(), std::move(gdprService), std::move(userDefaults), std::move(userSession),
        std::move(appOwnerManager), std::move(outOfMeetingClusterProvider), std::move(webLoginCodeService));
    manager->start();
    return manager;
}

EmailPreferenceManager::EmailPreferenceManager(
    CreationKey, std::shared_ptr<api::GDPRServiceProtocol> gdprService,
    std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
    std::shared_ptr<basecore::UserSessionProtocol> userSession,
    std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
    std::shared_ptr<basecore::OutOfMeetingClusterProviderProtocol> outOfMeetingClusterProvider,
    std::shared_ptr<api::WebLoginCodeServiceProtocol> webLoginCodeService)
    : _cloudEmailMarketingReviewed(std::make_shared<talvo::StoredProperty<bool>>(true))
    , _emailPreferenceCenterPitchFeatureEnabled(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _gdprService(std::move(gdprService))
    , _userDefaults(std::move(userDefaults))
    , _userSession(std::move(userSession))
    , _appOwnerManager(std::move(appOwnerManager))
    , _outOfMeetingClusterProvider(std::move(outOfMeetingClusterProvider))
    , _webLoginCodeService(std::move(webLoginCodeService))
{
    // Comes before the lines below, which dereference the defaults and the session.
    foundation::precondition(_gdprService && _userDefaults && _userSession && _appOwnerManager &&
                                 _outOfMeetingClusterProvider && _webLoginCodeService,
                             "EmailPreferenceManager needs all six collaborators");
    // Both values start from what earlier runs stored, whereas the two service answers start as
    // reviewed and switched off, which keeps the rule false until real answers arrive.
    _localEmailMarketingAcknowledgement = std::make_shared<talvo::StoredProperty<bool>>(
        _userDefaults->boolForKey(Keys::LocalEmailMarketingAcknowledgement));
    _userLastLoginTimestamp = std::make_shared<talvo::StoredProperty<double>>(
        _userDefaults->doubleForKey(Keys::UserSession::UserLastLoginTimestamp));
    // The lambda's parameters follow the order of the properties listed here; three neighbours are
    // plain bools, so a swap would still compile.
    _requireEmailMarketingAcknowledgement = talvo::DerivedProperty<bool>::create(
        _localEmailMarketingAcknowledgement, _cloudEmailMarketingReviewed,
        _emailPreferenceCenterPitchFeatureEnabled, _userLastLoginTimestamp, _userSession->signedIn(),
        [](bool acknowledged, bool reviewed, bool featureEnabled, double lastLogin, bool signedIn) {
            // The clock is read during the calculation and is not an input. With a sign-in at
            // 1000, the rule is still false at 87400, since the difference of 86400 must be
            // exceeded, and can be true at 87401. A time of 0 means no sign-in is recorded;
            // without that test the difference would be huge and the delay would count as over.
            const double now = foundation::Date::now().timeIntervalSince1970();
            return !acknowledged && !reviewed && featureEnabled && lastLogin != 0 &&
                   now - lastLogin > kDelayAfterSignIn && signedIn;
        });
    // A function-local static, so the class is registered once per process however many managers
    // are built.
    static const bool reflected = foundation::reflectClass(
        "EmailPreferenceManager",
        foundation::StoredProperties<EmailPreferenceManager>()
            .add("cloudEmailMarketingReviewed", &EmailPreferenceManager::_cloudEmailMarketingReviewed)
            .add("emailPreferenceCenterPitchFeatureEnabled",
                 &EmailPreferenceManager::_emailPreferenceCenterPitchFeatureEnabled)
            .add("localEmailMarketingAcknowledgement",
                 &EmailPreferenceManager::_localEmailMarketingAcknowledgement)
            .add("userLastLoginTimestamp", &EmailPreferenceManager::_userLastLoginTimestamp)
            .add("requireEmailMarketingAcknowledgement",
                 &EmailPreferenceManager::_requireEmailMarketingAcknowledgement));
    (void)reflected;
}

// Follows the signed-in flag first and attaches the reactions that store values and fire the event
// afterwards.
void EmailPreferenceManager::start()
{
    const auto self = shared_from_this();
    const talvo::Dependencies signedInFlag{_userSession->signedIn()};
    _updater.keepUpToDate(signedInFlag, self,
                          &EmailPreferenceManager::updateCloudEmailMarketingPreferencesReviewed);
    _updater.keepUpToDate(signedInFlag, self,
                          &EmailPreferenceManager::updateEmailPreferenceCenterPitchFeatureEnabled);
    _updater.keepUpToDate(signedInFlag, self, &EmailPreferenceManager::updateUserLastLoginTimestamp);

    // These callbacks hang on properties the manager itself owns, so they hold it weakly; a strong
    // capture would form a cycle and keep it alive.
    _userLastLoginTimestamp->onChange(
        _lifetime, foundation::weakCapture(self, [](EmailPreferenceManager& manager) {
            manager._userDefaults->set(foundation::PropertyValue(manager._userLastLoginTimestamp->value()),
                                       Keys::UserSession::UserLastLoginTimestamp);
        }));
    _localEmailMarketingAcknowledgement->onChange(
        _lifetime, foundation::weakCapture(self, [](EmailPreferenceManager& manager) {
            manager._userDefaults->set(
                foundation::PropertyValue(manager._localEmailMarketingAcknowledgement->value()),
                Keys::LocalEmailMarketingAcknowledgement);
        }));
    // Runs on a change in either direction; the method called checks the value, so turning false
    // fires nothing.
    _requireEmailMarketingAcknowledgement->onChange(
        _lifetime, foundation::weakCapture(self, [](EmailPreferenceManager& manager) {
            manager.shouldRequireEmailMarketingAcknowledgement();
        }));

    // A sign-in time first set above (a user already signed in whose time was never stored) is stored
    // now; otherwise every start would set a new one and the invitation would never come.
    const double stored = _userDefaults->doubleForKey(Keys::UserSession::UserLastLoginTimestamp);
    // With 0 stored and a user signed in, the property now holds the current time, say 5000, and
    // 5000 is written. With 1000 stored it still holds 1000 and nothing is written. Signed out, it
    // holds 0, which replaces an older time.
    if (_userLastLoginTimestamp->value() != stored)
        _userDefaults->set(foundation::PropertyValue(_userLastLoginTimestamp->value()),
                           Keys::UserSession::UserLastLoginTimestamp);
}

bool EmailPreferenceManager::signedIn() const
{
    return _userSession->signedIn()->value();
}

// Signed out, the value is set at once and no request is sent; signed in, the old value stands
// until the service answers.
void EmailPreferenceManager::updateCloudEmailMarketingPreferencesReviewed()
{
    if (!signedIn()) {
        _cloudEmailMarketingReviewed->setValue(true);
        return;
    }
    cloudEmailMarketingPreferencesReviewed(
        foundation::weakCapture(weak_from_this(), [](EmailPreferenceManager& manager, bool reviewed) {
            manager._cloudEmailMarketingReviewed->setValue(reviewed);
        }));
}

// The signed-out value is false here but true for the reviewed flag, because each must be the one
// that holds the invitation back.
void EmailPreferenceManager::updateEmailPreferenceCenterPitchFeatureEnabled()
{
    if (!signedIn()) {
        _emailPreferenceCenterPitchFeatureEnabled->setValue(false);
        return;
    }
    emailPreferenceCenterPitchFeatureEnabled(
        foundation::weakCapture(weak_from_this(), [](EmailPreferenceManager& manager, bool enabled) {
            manager._emailPreferenceCenterPitchFeatureEnabled->setValue(enabled);
        }));
}

// Zero marks a new sign-in, since signing out resets the time to it; only then is the clock read.
// A time already there is taken again from the defaults, so a repeated refresh does not restart
// the one-day delay.
void EmailPreferenceManager::updateUserLastLoginTimestamp()
{
    if (!signedIn()) {
        _userLastLoginTimestamp->setValue(0);
        return;
    }
    if (_userLastLoginTimestamp->value() == 0)
        _userLastLoginTimestamp->setValue(foundation::Date::now().timeIntervalSince1970());
    else
        _userLastLoginTimestamp->setValue(
            _userDefaults->doubleForKey(Keys::UserSession::UserLastLoginTimestamp));
}

// Both outcomes end in the completion, so the caller needs no error path. An error is passed on as
// true, so that a failed request cannot bring up the invitation.
void EmailPreferenceManager::cloudEmailMarketingPreferencesReviewed(std::function<void(bool)> completion)
{
    _gdprService->hasUserReviewedEmailMarketingPreferences(
        [completion](bool reviewed) { completion(reviewed); },
        [completion](std::optional<api::QACError> error) {
            LOG_WARNING("Failed to get GDPR email marketing consent: {}",
                        error ? "Optional(" + error->debugDescription() + ")" : std::string("nil"));
            completion(true);
        });
}

// The feature counts as enabled only if its exact name is in the owner's list; an empty list gives
// false, like a failure.
void EmailPreferenceManager::emailPreferenceCenterPitchFeatureEnabled(std::function<void(bool)> completion)
{
    _appOwnerManager->requestEnabledFeatures(
        [completion](const std::vector<std::string>& features) {
            completion(std::find(features.begin(), features.end(), emailPreferenceFeature) != features.end());
        },
        [completion](const std::optional<foundation::ErrorValue>&) {
            LOG_WARNING("Could not fetch app owner features");
            completion(false);
        });
}

// The completion may run before this returns, when the page is not on https, or later, when the
// code service answers. The callbacks copy what they need and do not capture the manager, so the
// answer still reaches the caller if the manager is gone by then.
void EmailPreferenceManager::emailMarketingPreferencesURL(
    std::function<void(foundation::URL)> completion) const
{
    // The cluster is read at each call, so the address follows a change of cluster.
    const auto page =
        _outOfMeetingClusterProvider->cluster()->value().webURL().appendingPathComponent("usertoken/login");
    const std::map<std::string, std::string> parameters{
        {"next", "/settings/personal-settings?emailPreferences=true"}};
    // A sign-in code must not travel over plain HTTP: there the page asks the user to sign in.
    if (foundation::Text::lowercased(page.scheme().value_or("")) != "https") {
        // A page without any scheme ends up here too, as the empty string is not https. The
        // comparison is on lower case because URL schemes ignore case.
        LOG_WARNING("The e-mail preference page is not on https; it opens without signing the browser in");
        completion(api::appendingQueryParams(page, parameters));
        return;
    }
    _webLoginCodeService->requestWebLoginCode(
        [page, parameters, completion](std::string code) {
            // Captures are const in a lambda that is not mutable, so the code goes into a copy of
            // the parameters.
            auto withCode = parameters;
            withCode[api::kWebLoginCodeParameter] = std::move(code);
            completion(api::appendingQueryParams(page, withCode));
        },
        [page, parameters, completion](std::optional<api::QACError> error) {
            LOG_INFO("No web sign-in code for the e-mail preference page ({}); it opens without one",
                     error ? error->debugDescription() : std::string("no error"));
            // A failed code request costs only the automatic sign-in; the same page still opens
            // with the same target.
            completion(api::appendingQueryParams(page, parameters));
        });
}

// Setting the property is enough: the reaction attached in start stores it, and the derived rule
// turns false. Signing out does not clear it.
void EmailPreferenceManager::authorizeEmailMarketingAcknowledgement()
{
    _localEmailMarketingAcknowledgement->setValue(true);
}

// Also callable from outside, where it fires the event again if the invitation is still due.
void EmailPreferenceManager::shouldRequireEmailMarketingAcknowledgement()
{
    if (_requireEmailMarketingAcknowledgement->value())
        _events.requireEmailMarketingAcknowledgement.trigger();
}

} // namespace app
