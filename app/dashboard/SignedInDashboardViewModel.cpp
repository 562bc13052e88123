/*
 * Condenses the session provider's invalidation and the calendar manager's ten visibility flags
 * into two observable values: whether the expiry prompt is owed and which single calendar card to
 * show. `create` finishes the setup after construction, because the subscription needs a weak
 * pointer to an object that is already shared. The prompt's flag rises when the session is
 * invalidated and falls on acknowledgement, which also signs the user out. Media state comes from
 * the `DashboardMediaModel` base, built from the same set of services.
 */
#include "app/dashboard/SignedInDashboardViewModel.h"

#include "app/services/CalendarAuthUIManagerProtocol.h"
#include "app/session/UserSessionManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Log.h"

namespace app {

SignedInDashboardViewModel::Services SignedInDashboardViewModel::servicesFrom(basecore::Container& container)
{
    Services services;
    services.userSessionManager = container.resolveRequired<UserSessionManagerProtocol>();
    services.userSessionProvider = container.resolveRequired<basecore::ZelkSessionProviderProtocol>();
    // Fills in the media part of the same struct, which the constructor later takes out again with
    // `of` for the base class.
    DashboardMediaModel::Services::resolveInto(services, container);
    services.calendarAuthUIManager = container.resolveRequired<CalendarAuthUIManagerProtocol>();
    return services;
}

std::shared_ptr<SignedInDashboardViewModel> SignedInDashboardViewModel::create(Services services)
{
    std::shared_ptr<SignedInDashboardViewModel> model(new SignedInDashboardViewModel(std::move(services)));
    std::weak_ptr<SignedInDashboardViewModel> weakModel = model;
    // Subscribing comes before the check of the present state below, so an invalidation cannot
    // slip between the two. If both report it, the flag is merely set to true twice.
    model->_services.userSessionProvider->events().userSessionInvalidated.subscribe(
        model->_lifetime, [weakModel] {
            if (auto self = weakModel.lock())
                self->_needForceLogoutPrompt->setValue(true);
        });
    // A refusal that came before this dashboard existed (the app started straight into a meeting) is
    // owed as well.
    if (model->_services.userSessionProvider->userSessionIsInvalidated())
        model->_needForceLogoutPrompt->setValue(true);
    return model;
}

// Bases are initialised before members, so the media services are taken from `services` while it
// is still whole; only then is it moved into `_services`. The body has to use `_services`, since
// the parameter has been moved from.
SignedInDashboardViewModel::SignedInDashboardViewModel(Services services)
    : DashboardMediaModel(DashboardMediaModel::Services::of(services))
    , _services(std::move(services))
    , _needForceLogoutPrompt(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    const auto& calendar = *_services.calendarAuthUIManager;
    // The dependencies are the same ten flags that the closure reads. A new flag has to be added
    // in both places: if it is only read, a change to it does not cause the card to be worked out
    // again.
    _currentCalendarDialog = talvo::DerivedProperty<std::optional<CalendarDialog>>::create(
        talvo::Dependencies{
            calendar.isOutlookLaunchPromptVisible(), calendar.isOutlookPermissionCoachingVisible(),
            calendar.isReenableAdviceVisible(), calendar.isGoogleCalendarFailureVisible(),
            calendar.isO365CalendarFailureVisible(), calendar.isCalendarSuccessVisible(),
            calendar.isO365MigrationFromOutlookVisible(), calendar.isO365CalendarAddPitchInNeedsToBeVisible(),
            calendar.isNetworkErrorVisible(), calendar.isO365DisconnectedDialogVisible()},
        [manager = _services.calendarAuthUIManager] {
            // The closure owns a reference to the manager and captures nothing of this model, so
            // the property can still be evaluated by a holder that outlives the model.
            const auto& c = *manager;
            // Several flags may be true at once; `dashboard::calendarDialog` decides which one
            // wins, and an empty result means no card.
            return dashboard::calendarDialog({
                .outlookLaunchPrompt = c.isOutlookLaunchPromptVisible()->value(),
                .outlookPermissionCoaching = c.isOutlookPermissionCoachingVisible()->value(),
                .reenableAdvice = c.isReenableAdviceVisible()->value(),
                .googleCalendarFailure = c.isGoogleCalendarFailureVisible()->value(),
                .o365CalendarFailure = c.isO365CalendarFailureVisible()->value(),
                .calendarSuccess = c.isCalendarSuccessVisible()->value(),
                .o365MigrationFromOutlook = c.isO365MigrationFromOutlookVisible()->value(),
                .o365AddPitchIn = c.isO365CalendarAddPitchInNeedsToBeVisible()->value(),
                .networkError = c.isNetworkErrorVisible()->value(),
                .o365Disconnected = c.isO365DisconnectedDialogVisible()->value(),
            });
        });
    // Registered once for the class, on the first construction. The two fields named by member
    // pointer belong to this class, while the `addReactive` entries fetch the current value
    // through an accessor each time they are called.
    static const bool reflected = foundation::reflectClass(
        "SignedInDashboardViewModel",
        foundation::StoredProperties<SignedInDashboardViewModel>()
            .addReactive("visible",
                         [](const SignedInDashboardViewModel& m) { return m.visibleProperty()->value(); })
            .add("needForceLogoutPrompt", &SignedInDashboardViewModel::_needForceLogoutPrompt)
            .addReactive("state", [](const SignedInDashboardViewModel& m) { return m.state()->value(); })
            .addReactive("needVideo",
                         [](const SignedInDashboardViewModel& m) { return m.needVideo()->value(); })
            .addReactive(
                "currentMediaPermissionDialog",
                [](const SignedInDashboardViewModel& m) { return m.currentMediaPermissionDialog()->value(); })
            .addReactive(
                "dimmableSelfViewIsVisible",
                [](const SignedInDashboardViewModel& m) { return m.dimmableSelfViewIsVisible()->value(); })
            .addReactive("avAccessAlertContainerIsVisible",
                         [](const SignedInDashboardViewModel& m) {
                             return m.avAccessAlertContainerIsVisible()->value();
                         })
            .addReactive("avAccessAlertPlacement",
                         [](const SignedInDashboardViewModel& m) {
                             return m.avAccessAlertContainerPlacementOffsets()->value();
                         })
            .add("currentCalendarDialog", &SignedInDashboardViewModel::_currentCalendarDialog));
    (void)reflected;
}

SignedInDashboardViewModel::~SignedInDashboardViewModel() = default;

std::shared_ptr<const talvo::Property<bool>> SignedInDashboardViewModel::needForceLogoutPrompt() const
{
    return _needForceLogoutPrompt;
}

void SignedInDashboardViewModel::updateVisiblity(bool visible)
{
    visibleProperty()->setValue(visible);
}

void SignedInDashboardViewModel::forceLogoutPromptAcknowledged()
{
    // Cleared before signing out, so that a call to `showIfOwed` during the sign-out finds nothing
    // owed and puts up no second sheet. Nothing here checks that a prompt was owed: each call
    // signs the user out.
    _needForceLogoutPrompt->setValue(false);
    LOG_INFO("The session has expired; signing the user out");
    _services.userSessionManager->signOut();
}

} // namespace app
