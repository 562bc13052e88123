#pragma once

#include "app/calendar/MeetingListUIManagerProtocol.h"
#include "app/ui/controls/HypertextLabel.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/hints/FTUEButtonViewModel.h"
#include "frameworks/common/OutlookMeetingManagerV2.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>

namespace api {
class WebLoginCodeServiceProtocol;
}
namespace basecore {
class OutOfMeetingClusterProviderProtocol;
class Resolver;
} // namespace basecore
namespace common {
class OutlookClientV2Protocol;
class UpcomingMeetingManagerProtocol;
class WorkspaceProtocol;
} // namespace common

namespace app {

class CalendarAuthUIManagerProtocol;

// The meeting panel's tab bar: the tab shown, "+ Add Meeting" and the one-line reminder banner above the
// list. The banner asks, in this order, to connect a calendar after "remind me later", to launch the
// Outlook desktop program when the Outlook source reports it is not there to ask (with a first-time
// hint beside it), and to allow the control of Outlook. The Outlook banners wait while a load or a
// launch runs, so that a stale error does not show. Main thread only.
class MeetingListTabsViewModel final : public std::enable_shared_from_this<MeetingListTabsViewModel> {
public:
    // The scheduling page, behind the service's web sign-in.
    static constexpr const char* kWebLoginPath = "usertoken/login";
    static constexpr const char* kSchedulingPage = "/scheduling";

    struct Services {
        std::shared_ptr<MeetingListUIManagerProtocol> meetingListUIManager;
        std::shared_ptr<common::WorkspaceProtocol> workspace;
        std::shared_ptr<basecore::OutOfMeetingClusterProviderProtocol> outofMeetingClusterProvider;
        std::shared_ptr<api::WebLoginCodeServiceProtocol> webLoginCodeService;
        std::shared_ptr<CalendarAuthUIManagerProtocol> calendarAuthUIManager;
        std::shared_ptr<common::UpcomingMeetingManagerProtocol> upcomingMeetingManager;
        std::shared_ptr<common::OutlookMeetingManagerV2Protocol> outlookMeetingManager;
        std::shared_ptr<common::OutlookClientV2Protocol> outlookClient;
        FTUEButtonViewModel::Services hints;
    };
    // Every service must be registered; a missing one stops the program.
    static Services servicesFrom(basecore::Resolver& resolver);
    // From the application's container.
    static std::shared_ptr<MeetingListTabsViewModel> create();
    static std::shared_ptr<MeetingListTabsViewModel> create(Services services);

    std::shared_ptr<const talvo::Property<MeetingListTab>> currentTab() const { return _currentTab; }
    std::shared_ptr<const talvo::Property<bool>> isReminderBannerVisible() const
    {
        return _isReminderBannerVisible;
    }
    // The banner's text, its link between "{{" and "}}"; empty while no banner shows.
    std::shared_ptr<const talvo::Property<HypertextLabelConfig>> reminderBannerConfig() const
    {
        return _reminderBannerConfig;
    }
    std::shared_ptr<const talvo::Property<bool>> reminderBannerFTUEButtonVisible() const
    {
        return _reminderBannerFTUEButtonVisible;
    }
    const std::shared_ptr<FTUEButtonViewModel>& reminderBannerFTUEModel() const
    {
        return _reminderBannerFTUEModel;
    }

    void onClickTab(MeetingListTab tab);
    // Opens the web scheduling page in the browser, signed in with a one-time code that the service
    // issues for the signed-in user (good once, within a minute; the session token never leaves the
    // program). Only on the out-of-meeting cluster's https address: on any other nothing opens. Without
    // a code (signed out, or the service refused one) the page opens without it and asks the user to
    // sign in.
    void add();
    // The banner's action: whichever banner shows.
    void reminderBannerButtonClicked();

private:
    explicit MeetingListTabsViewModel(Services services);
    void launchOutlook();

    Services _services;
    std::shared_ptr<FTUEButtonViewModel> _reminderBannerFTUEModel;
    std::shared_ptr<talvo::StoredProperty<bool>> _waitingForResultOfNextOutlookLoad;
    std::shared_ptr<const talvo::Property<MeetingListTab>> _currentTab;
    std::shared_ptr<const talvo::Property<std::optional<common::OutlookMeetingManagerV2Error>>>
        _currentOutlookErrorThatMayRequireBanner;
    std::shared_ptr<const talvo::Property<bool>> _shouldShowOutlookLaunchBanner;
    std::shared_ptr<const talvo::Property<bool>> _shouldShowOutlookPermissionBanner;
    std::shared_ptr<const talvo::Property<bool>> _isReminderBannerVisible;
    std::shared_ptr<const talvo::Property<HypertextLabelConfig>> _reminderBannerConfig;
    std::shared_ptr<const talvo::Property<bool>> _reminderBannerFTUEButtonVisible;
    talvo::TalvoUpdater _updater;
};

// The borderless, transparent button laid over the whole banner, so that a click anywhere on it is the
// banner's action.
class MeetingListReminderBannerButton final : public SimpleButton {
public:
    using SimpleButton::SimpleButton;
    void customize() override;
};

} // namespace app
