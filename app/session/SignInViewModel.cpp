/*
 * Gives the sign-in screen one object to talk to: it republishes state owned by the app's services
 * as its own properties and forwards the user's actions to them. The constructor resolves the
 * services and builds the properties; after that, state flows from the services through the
 * pass-through properties to the view, and the methods carry calls the other way. The form logic
 * is handed in and kept, and its sign-in state decides whether joining as a guest is offered.
 */
#include "app/session/SignInViewModel.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/AppAnalyticsProperty.h"
#include "app/services/CustomBrandingManagerProtocol.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/session/SignInFormViewModel.h"
#include "app/session/SignInUIManager.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/GDPRManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

// The container is used only during construction and isn't kept. The form view model is moved into
// its member, so the body has to read _signInFormViewModel with its underscore; the parameter is
// empty by then.
SignInViewModel::SignInViewModel(basecore::Container& container,
                                 std::shared_ptr<SignInFormViewModel> signInFormViewModel)
    : _userSession(container.resolveRequired<basecore::UserSessionProtocol>())
    , _userSessionManager(container.resolveRequired<UserSessionManagerProtocol>())
    , _signInUIManager(container.resolveRequired<SignInUIManagerProtocol>())
    , _dashboardUIManager(container.resolveRequired<DashboardUIManagerProtocol>())
    , _workspace(container.resolveRequired<common::WorkspaceProtocol>())
    , _gdprManager(container.resolveRequired<clientcore::GDPRManagerProtocol>())
    , _analytics(container.resolveRequired<basecore::Analytics>())
    , _customBrandingManager(container.resolveRequired<CustomBrandingManagerProtocol>())
    , _signInFormViewModel(std::move(signInFormViewModel))
{
    _joinTransitionState = talvo::PassThroughProperty<DashboardUIState>::create(_dashboardUIManager->state());
    _joinFailureReason =
        talvo::PassThroughProperty<std::optional<clientcore::MeetingJoinFailureReason>>::create(
            _dashboardUIManager->joinFailureReason());
    _brandingLogo =
        talvo::PassThroughProperty<std::shared_ptr<kit::Image>>::create(_customBrandingManager->signInLogo());
    // Hidden on the single-sign-on step only: needUsername and needPassword both give false, so
    // the link shows there.
    _joinAsGuestHiddenProperty = talvo::DerivedProperty<bool>::create(
        _signInFormViewModel->signInState(),
        [](const SignInState& state) { return state.is(SignInState::Kind::needSSO); });
    // The same value in a form that key-value observers can use; it is made from the property
    // above and so has to come after it.
    _joinAsGuestHidden = talvo::makeKvoCompatible(_joinAsGuestHiddenProperty);
    _showFraudDetectedUserAlert =
        talvo::PassThroughProperty<bool>::create(_signInUIManager->showFraudulentErrorMessage());
    // Runs for the first instance only. The member pointers describe the class, not one object, so
    // once is enough.
    static const bool reflected = foundation::reflectClass(
        "SignInViewModel",
        foundation::StoredProperties<SignInViewModel>()
            .add("joinAsGuestHiddenProperty", &SignInViewModel::_joinAsGuestHiddenProperty)
            .add("joinAsGuestHidden", &SignInViewModel::_joinAsGuestHidden)
            .add("showFraudDetectedUserAlert", &SignInViewModel::_showFraudDetectedUserAlert)
            .add("joinTransitionState", &SignInViewModel::_joinTransitionState)
            .add("joinFailureReason", &SignInViewModel::_joinFailureReason));
    (void)reflected;
}

SignInViewModel::~SignInViewModel() = default;

void SignInViewModel::transitionToDashboardComplete()
{
    _dashboardUIManager->transitionToDashboardComplete();
}

void SignInViewModel::errorAcknowledged()
{
    _dashboardUIManager->errorAcknowledged();
}

// Joining as a guest needs no account step: closing the sign-in UI is the whole action here.
void SignInViewModel::joinAsGuest()
{
    _signInUIManager->hideSignInUI();
}

// Opens the page behind a clicked link of the notice and records which one it was. The index has
// to equal a GDPRHypertext value; any other returns early, so nothing is opened or tracked and
// page is never read unset.
void SignInViewModel::handleGDPR(int index)
{
    std::optional<foundation::URL> page;
    // Starts as the terms of service, so only the privacy case has to change it.
    GDPRHypertext link = GDPRHypertext::termsOfService;
    switch (index) {
    case static_cast<int>(GDPRHypertext::termsOfService):
        page = _gdprManager->termsOfServiceURL();
        break;
    case static_cast<int>(GDPRHypertext::privacyPolicy):
        page = _gdprManager->privacyPolicyURL();
        link = GDPRHypertext::privacyPolicy;
        break;
    default:
        return;
    }
    _workspace->open(*page);
    _analytics->track(
        AppAnalyticsEvent::gdprLinkSelected,
        {AppAnalyticsProperty::gdpr_link_type(link), AppAnalyticsProperty::gdpr_link_source("signing_in")});
}

} // namespace app
