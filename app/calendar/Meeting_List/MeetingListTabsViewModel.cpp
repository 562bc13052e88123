#include "app/calendar/Meeting_List/MeetingListTabsViewModel.h"

#include "app/services/CalendarAuthUIManagerProtocol.h"
#include "app/services/ContainerProvider.h"
#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/api/WebLoginCodeService.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/common/OutlookClientV2.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/text/Font.h"

#include <map>

namespace app {

using common::OutlookMeetingManagerV2Error;

MeetingListTabsViewModel::Services MeetingListTabsViewModel::servicesFrom(basecore::Resolver& resolver)
{
    Services services;
    services.meetingListUIManager = resolver.resolveRequired<MeetingListUIManagerProtocol>();
    services.workspace = resolver.resolveRequired<common::WorkspaceProtocol>();
    services.outofMeetingClusterProvider =
        resolver.resolveRequired<basecore::OutOfMeetingClusterProviderProtocol>();
    services.webLoginCodeService = resolver.resolveRequired<api::WebLoginCodeServiceProtocol>();
    services.calendarAuthUIManager = resolver.resolveRequired<CalendarAuthUIManagerProtocol>();
    services.upcomingMeetingManager = resolver.resolveRequired<common::UpcomingMeetingManagerProtocol>();
    services.outlookMeetingManager = resolver.resolveRequired<common::OutlookMeetingManagerV2Protocol>();
    services.outlookClient = resolver.resolveRequired<common::OutlookClientV2Protocol>();
    services.hints = FTUEButtonViewModel::servicesFrom(resolver);
    return services;
}

std::shared_ptr<MeetingListTabsViewModel> MeetingListTabsViewModel::create()
{
    return create(servicesFrom(*appContainer()));
}

std::shared_ptr<MeetingListTabsViewModel> MeetingListTabsViewModel::create(Services services)
{
    std::shared_ptr<MeetingListTabsViewModel> model(new MeetingListTabsViewModel(std::move(services)));
    const auto& s = model->_services;
    model->_currentTab = talvo::passThrough(s.meetingListUIManager->selectedTab());
    model->_currentOutlookErrorThatMayRequireBanner =
        talvo::derive(s.outlookMeetingManager->error(), model->_waitingForResultOfNextOutlookLoad,
                      s.calendarAuthUIManager->isAuthFlowDoneAndUserIsSignedInToCalendar(),
                      [](const std::optional<OutlookMeetingManagerV2Error>& error, bool waiting,
                         bool signedInToCalendar) -> std::optional<OutlookMeetingManagerV2Error> {
                          if (waiting || !signedInToCalendar)
                              return std::nullopt;
                          return error;
                      });
    model->_shouldShowOutlookLaunchBanner =
        talvo::derive(model->_currentOutlookErrorThatMayRequireBanner,
                      [](const std::optional<OutlookMeetingManagerV2Error>& error) {
                          return error == OutlookMeetingManagerV2Error::noCalendar ||
                                 error == OutlookMeetingManagerV2Error::outlookNotRunning ||
                                 error == OutlookMeetingManagerV2Error::outlookNotResponding;
                      });
    model->_shouldShowOutlookPermissionBanner =
        talvo::derive(model->_currentOutlookErrorThatMayRequireBanner,
                      [](const std::optional<OutlookMeetingManagerV2Error>& error) {
                          return error == OutlookMeetingManagerV2Error::notAllowedToControlOutlook;
                      });
    const auto remindMeLater = s.calendarAuthUIManager->isRemindMeLaterBannerVisible();
    model->_isReminderBannerVisible = talvo::derive(
        remindMeLater, model->_shouldShowOutlookLaunchBanner, model->_shouldShowOutlookPermissionBanner,
        [](bool reminder, bool launch, bool permission) { return reminder || launch || permission; });
    model->_reminderBannerConfig = talvo::derive(
        remindMeLater, model->_shouldShowOutlookLaunchBanner, model->_shouldShowOutlookPermissionBanner,
        [](bool reminder, bool launch, bool permission) {
            if (reminder)
                return HypertextLabelConfig(
                    foundation::localized("Calendar not connected. {{Click here to connect}}",
                                          "Calendar not connected reminder - translators please leave the "
                                          "characters '{{' '}}' alone"));
            if (launch)
                return HypertextLabelConfig(foundation::localized(
                    "To update your calendar, {{launch Outlook}}",
                    "Outlook sync warning - translators please leave the characters '{{' '}}' alone"));
            if (permission)
                return HypertextLabelConfig(foundation::localized(
                    "To update your calendar, please {{click here}} to allow access to Outlook",
                    "Outlook permission warning - translators please leave the characters '{{' '}}' alone"));
            return HypertextLabelConfig(std::string());
        });
    model->_reminderBannerFTUEButtonVisible = talvo::passThrough(model->_shouldShowOutlookLaunchBanner);
    std::weak_ptr<MeetingListTabsViewModel> weakModel = model;
    // The Outlook banners wait for the result of each load, whatever a click set before.
    model->_updater.keepUpToDate({s.upcomingMeetingManager->isUpdating()}, [weakModel] {
        if (auto self = weakModel.lock())
            self->_waitingForResultOfNextOutlookLoad->setValue(
                self->_services.upcomingMeetingManager->isUpdating()->value());
    });
    return model;
}

MeetingListTabsViewModel::MeetingListTabsViewModel(Services services)
    : _services(std::move(services))
    , _waitingForResultOfNextOutlookLoad(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    const auto& s = _services;
    foundation::precondition(s.meetingListUIManager && s.workspace && s.outofMeetingClusterProvider &&
                                 s.webLoginCodeService && s.calendarAuthUIManager &&
                                 s.upcomingMeetingManager && s.outlookMeetingManager && s.outlookClient,
                             "the meeting panel's tab bar needs all of its services");
    _reminderBannerFTUEModel = std::make_shared<FTUEButtonViewModel>(
        s.hints, FTUELocation::launchOutlook, FTUEPersistence::hideOnceShown,
        foundation::localized("Looking for Outlook meetings?", "Launch Outlook FTUE - title"),
        foundation::localized("Corvana requires the Outlook desktop client to be open in order to keep your "
                              "dashboard calendar up to date.",
                              "Launch Outlook FTUE - message"));
    static const bool reflected = foundation::reflectClass(
        "MeetingListTabsViewModel",
        foundation::StoredProperties<MeetingListTabsViewModel>()
            .add("waitingForResultOfNextOutlookLoad",
                 &MeetingListTabsViewModel::_waitingForResultOfNextOutlookLoad)
            .add("currentTab", &MeetingListTabsViewModel::_currentTab)
            .add("currentOutlookErrorThatMayRequireBanner",
                 &MeetingListTabsViewModel::_currentOutlookErrorThatMayRequireBanner)
            .add("shouldShowOutlookLaunchBanner", &MeetingListTabsViewModel::_shouldShowOutlookLaunchBanner)
            .add("shouldShowOutlookPermissionBanner",
                 &MeetingListTabsViewModel::_shouldShowOutlookPermissionBanner)
            .add("isReminderBannerVisible", &MeetingListTabsViewModel::_isReminderBannerVisible)
            .add("reminderBannerConfig", &MeetingListTabsViewModel::_reminderBannerConfig)
            .add("reminderBannerFTUEButtonVisible",
                 &MeetingListTabsViewModel::_reminderBannerFTUEButtonVisible));
    (void)reflected;
}

void MeetingListTabsViewModel::onClickTab(MeetingListTab tab)
{
    _services.meetingListUIManager->setSelectedTab(tab);
}

void MeetingListTabsViewModel::add()
{
    const auto webURL = _services.outofMeetingClusterProvider->cluster()->value().webURL();
    if (foundation::Text::lowercased(webURL.scheme().value_or("")) != "https") {
        LOG_ERROR("The scheduling page is not on https; it is not opened");
        return;
    }
    std::weak_ptr<MeetingListTabsViewModel> weakSelf = weak_from_this();
    auto open = [weakSelf, webURL](std::optional<std::string> code) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        std::map<std::string, std::string> parameters{{"next", kSchedulingPage}};
        if (code)
            parameters[api::kWebLoginCodeParameter] = *code;
        self->_services.workspace->open(
            api::appendingQueryParams(webURL.appendingPathComponent(kWebLoginPath), parameters));
    };
    _services.webLoginCodeService->requestWebLoginCode(
        [open](std::string code) { open(std::move(code)); },
        [open](std::optional<api::QACError> error) {
            LOG_INFO("No web sign-in code for the scheduling page ({}); it opens without one",
                     error ? error->debugDescription() : std::string("no error"));
            open(std::nullopt);
        });
}

void MeetingListTabsViewModel::reminderBannerButtonClicked()
{
    if (_services.calendarAuthUIManager->isRemindMeLaterBannerVisible()->value()) {
        _services.calendarAuthUIManager->onClickReminderConnect();
    } else if (_shouldShowOutlookLaunchBanner->value()) {
        _waitingForResultOfNextOutlookLoad->setValue(true);
        launchOutlook();
    } else if (_shouldShowOutlookPermissionBanner->value()) {
        _services.calendarAuthUIManager->showOutlookPermissionCoaching();
    }
}

void MeetingListTabsViewModel::launchOutlook()
{
    std::weak_ptr<MeetingListTabsViewModel> weakSelf = weak_from_this();
    // Only the client is handed to the background: the model and its properties stay on the main thread.
    std::shared_ptr<common::OutlookClientV2Protocol> client = _services.outlookClient;
    foundation::DispatchQueue::global(foundation::DispatchQueue::QualityOfService::utility)
        .async([weakSelf, client] {
            if (weakSelf.expired())
                return;
            const auto error = client->launchOutlook([weakSelf] {
                foundation::DispatchQueue::main().async([weakSelf] {
                    if (auto self = weakSelf.lock())
                        self->_services.upcomingMeetingManager->updateMeetings();
                });
            });
            if (error) {
                foundation::DispatchQueue::main().async([weakSelf] {
                    if (auto self = weakSelf.lock())
                        self->_waitingForResultOfNextOutlookLoad->setValue(false);
                });
            }
        });
}

void MeetingListReminderBannerButton::customize()
{
    cornerRadius = CornerRadius::manual(0);
    paddingX = 0;
    paddingY = 0;
    textLeadingPadding = 0;
    setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
}

} // namespace app
