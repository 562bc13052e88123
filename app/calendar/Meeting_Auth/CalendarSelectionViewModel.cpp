/*
 * Drives the calendar choice through properties: one stored choice, inputs owned by other
 * services, and values derived from them for a view to bind to. The constructor only takes in the
 * services; create() then wires the derived properties in dependency order. Office 365 eligibility
 * feeds the Outlook offer, which in turn feeds the logo's opacity, the info flag and the clearing
 * of an Outlook choice. User actions go to the calendar flow first and are tracked in analytics
 * afterwards.
 */
#include "app/calendar/Meeting_Auth/CalendarSelectionViewModel.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/CalendarAuthUIManagerProtocol.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/common/OutlookMeetingManagerV2.h"
#include "frameworks/common/ZelkO365AuthManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"

namespace app {

using common::CalendarService;
using common::O365EligibilityState;

CalendarSelectionViewModel::Services CalendarSelectionViewModel::servicesFrom(basecore::Container& container)
{
    // The braces fill Services in the order its fields are declared, so a field added or moved
    // there has to be matched here.
    return {container.resolveRequired<CalendarAuthUIManagerProtocol>(),
            container.resolveRequired<common::OutlookMeetingManagerV2Protocol>(),
            container.resolveRequired<common::ZelkO365AuthManagerProtocol>(),
            container.resolveRequired<basecore::Analytics>()};
}

// The private constructor leaves the derived properties null; they are set here, so that a caller
// receives a model whose accessors can be used at once.
std::shared_ptr<CalendarSelectionViewModel> CalendarSelectionViewModel::create(Services services)
{
    std::shared_ptr<CalendarSelectionViewModel> model(new CalendarSelectionViewModel(std::move(services)));
    model->refreshO365Eligibility();
    // The Outlook client's state is read when the eligibility changes, not watched.
    std::weak_ptr<common::OutlookMeetingManagerV2Protocol> outlook = model->_s.outlookMeetingManager;
    // An installed client wins over the account: with it, "notDetermined" still gives true;
    // without it, only "eligible" does. The manager is held weakly, and one that is gone counts as
    // not installed.
    model->_outlookEnabled = talvo::DerivedProperty<bool>::create(
        model->_s.o365AuthManager->eligibility(), [outlook](O365EligibilityState eligibility) {
            auto manager = outlook.lock();
            if (manager && manager->isOutlookInstalled())
                return true;
            return common::kO365EligibilityStates.rawValue(eligibility) == "eligible";
        });
    // The flow owns the visibility and this model has no setter for it, so the panel closes only
    // when the flow's own property changes.
    model->_dialogIsVisible = talvo::PassThroughProperty<bool>::create(
        model->_s.calendarAuthUIManager->isServiceSelectionVisible());
    // Picking no calendar is a choice too and enables continuing; only the empty optional, nothing
    // picked yet, blocks it.
    model->_canContinue =
        talvo::derive(model->_calendarService,
                      [](const std::optional<CalendarService>& choice) { return choice.has_value(); });
    model->_outlookLogoAlpha = talvo::DerivedProperty<kit::CGFloat>::create(
        model->_outlookEnabled, [](bool enabled) { return enabled ? kit::CGFloat(1.0) : kit::CGFloat(0.4); });
    model->_outlookInfoAlertVisible =
        talvo::derive(model->_outlookEnabled, [](bool enabled) { return !enabled; });
    // When Outlook is chosen and the offer goes from true to false, the choice becomes empty,
    // canContinue turns false and next() does nothing until the user picks again. A Google choice
    // is left alone. The raw pointer is used because the updater is a member of the model; a
    // shared pointer held there would keep the model alive through itself.
    model->_updater.onTransition(model->_outlookEnabled,
                                 [self = model.get()](const std::optional<bool>&, bool enabled) {
                                     const auto choice = self->_calendarService->value();
                                     if (!enabled && (choice == CalendarService::MicrosoftOutlook ||
                                                      choice == CalendarService::MicrosoftOffice365))
                                         self->_calendarService->setValue(std::nullopt);
                                 });
    return model;
}

CalendarSelectionViewModel::CalendarSelectionViewModel(Services services)
    : _s(std::move(services))
    , _calendarService(std::make_shared<talvo::StoredProperty<std::optional<CalendarService>>>(std::nullopt))
    , _outlookInstalledTooltip(
          foundation::localized("Outlook is not installed on this computer",
                                "Info tooltip when outlook is not installed on computer"))
{
    // Tests the stored members, because the services parameter has already been moved from.
    foundation::precondition(_s.calendarAuthUIManager && _s.outlookMeetingManager && _s.o365AuthManager &&
                                 _s.analytics,
                             "CalendarSelectionViewModel: every service is required");
    // The static makes the registration run once, at the first construction. It records member
    // pointers, not values, so it does not matter that most of these properties are still null
    // here.
    static const bool reflected = foundation::reflectClass(
        "CalendarSelectionViewModel",
        foundation::StoredProperties<CalendarSelectionViewModel>()
            .add("calendarService", &CalendarSelectionViewModel::_calendarService)
            .add("outlookEnabled", &CalendarSelectionViewModel::_outlookEnabled)
            .add("dialogIsVisible", &CalendarSelectionViewModel::_dialogIsVisible)
            .add("canContinue", &CalendarSelectionViewModel::_canContinue)
            .add("outlookLogoAlpha", &CalendarSelectionViewModel::_outlookLogoAlpha)
            .add("outlookInfoAlertVisible", &CalendarSelectionViewModel::_outlookInfoAlertVisible)
            .add("outlookInstalledTooltip", &CalendarSelectionViewModel::_outlookInstalledTooltip));
    (void)reflected;
}

void CalendarSelectionViewModel::setCalendarService(CalendarService service)
{
    _calendarService->setValue(service);
}

void CalendarSelectionViewModel::next()
{
    if (!_canContinue->value())
        return;
    // Copied before the call below, so that analytics reports the choice that was handed to the
    // flow even if the flow changes the property meanwhile.
    const auto choice = _calendarService->value();
    _s.calendarAuthUIManager->onClickServiceSelectionContinue(choice);
    track(choice == CalendarService::GoogleCalendar     ? "google_calendar_connected"
          : choice == CalendarService::MicrosoftOutlook ? "outlook_calendar_connected"
                                                        : "neither_calendar_connected");
}

// Needs no choice and leaves an existing one in place, so it is still selected if the panel is
// shown again.
void CalendarSelectionViewModel::remindMeLater()
{
    _s.calendarAuthUIManager->onClickRemindMeLater();
    track("remind_me_later");
}

void CalendarSelectionViewModel::refreshO365Eligibility()
{
    const auto eligibility = _s.o365AuthManager->eligibility()->value();
    const auto integration = _s.calendarAuthUIManager->isO365CalendarIntegrationFeatureEnabled();
    // Once the state has left "notDetermined" a further call does nothing, which lets the view ask
    // again each time the panel appears. The integration property itself may be null, which counts
    // as off.
    if (common::kO365EligibilityStates.rawValue(eligibility) == "notDetermined" && integration &&
        integration->value())
        _s.o365AuthManager->determineEligibility();
}

// Both user actions share one event and differ only in its "initial_value", for example
// "remind_me_later".
void CalendarSelectionViewModel::track(const char* value)
{
    _s.analytics->track(AppAnalyticsEvent::userSelectedCalendarPreferences,
                        {basecore::AnalyticsProperty("initial_value", std::string(value))});
}

} // namespace app
