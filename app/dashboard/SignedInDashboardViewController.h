#pragma once

#include "app/dashboard/DashboardViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace kit {
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

class DashboardJoinViewController;
class MeetingListNavigationViewController;
class PersonalMeetingViewController;
class SessionExpiredPrompt;
class SignedInDashboardViewModel;

// The signed-in user's dashboard: on the left the personal-meeting card, the meeting panel (upcoming and
// recent meetings) and the join panel, one above the other, the panel taking the height left; the
// user's name over the pre-meeting controls on the right, the joining screen while a meeting is being
// joined and the screen that says why the last meeting ended. The calendar connection shows here too:
// its selection, extension and fetching panels, embedded once, and the one calendar card the flow asks
// for, made anew whenever that card changes. When the service stops accepting the
// session it asks the user to sign in again ("Your session has expired. Please log in again.") as a
// sheet on its window, at once or as soon as it is in one, and signs the user out when the sheet is
// closed. Made once from its storyboard `StoryboardName`. Main thread only.
class SignedInDashboardViewController final : public DashboardViewController {
public:
    static constexpr std::string_view StoryboardName = "SignedInDashboardViewController";
    static void registerStoryboard();

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    // The dashboards' Touch Bar, of this dashboard's kind.
    std::shared_ptr<kit::TouchBar> makeTouchBar() override;

    const std::shared_ptr<SignedInDashboardViewModel>& model() const { return _model; }
    const std::shared_ptr<PersonalMeetingViewController>& personalMeeting() const { return _personalMeeting; }
    // The calendar card on show (for the Outlook permission coaching, its dialog host), if any.
    const std::shared_ptr<kit::ViewController>& calendarDialogViewController() const
    {
        return _calendarDialogViewController;
    }
    const std::shared_ptr<DashboardJoinViewController>& joinPanel() const { return _joinPanel; }
    const std::shared_ptr<MeetingListNavigationViewController>& meetingPanel() const { return _meetingPanel; }
    // The session-expired sheet.
    const std::shared_ptr<SessionExpiredPrompt>& sessionExpiredPrompt() const
    {
        return _sessionExpiredPrompt;
    }

    // ---- Outlets ----
    std::shared_ptr<kit::TextField> nameLabel;
    std::shared_ptr<kit::View> personalMeetingContainer;
    std::shared_ptr<kit::View> joinContainer;
    // The meeting panel, between the personal-meeting card and the join panel.
    std::shared_ptr<kit::View> meetingPanelContainer;
    // The personal-meeting card's leading constraint (the join panel follows the card), which the
    // device drawer moves.
    std::shared_ptr<kit::LayoutConstraint> personalMeetingLeadingConstraint;
    // The meeting panel's place: below the card and above the join panel, or the whole column while a
    // meeting's page shows.
    std::shared_ptr<kit::LayoutConstraint> meetingPanelTopToPersonalMeeting;
    std::shared_ptr<kit::LayoutConstraint> joinTopToMeetingPanel;
    std::shared_ptr<kit::LayoutConstraint> meetingPanelTopToSuperview;
    std::shared_ptr<kit::LayoutConstraint> meetingPanelBottomToSuperview;
    // The area in which the name, the self view and the controls are centred: beside the cards, or the
    // whole window while a join has put the column away.
    std::shared_ptr<kit::LayoutConstraint> stageBesideCards;
    std::shared_ptr<kit::LayoutConstraint> stageAlone;
    static constexpr double kStageSlideSeconds = 0.3;

protected:
    std::vector<std::shared_ptr<kit::View>> transitioningViews() const override;
    std::shared_ptr<kit::View> slidingView() const override;
    void dashboardStateChanged(DashboardUIState state) override;

private:
    void updateCalendarDialog();
    void setUpMeetingDetailResizingBehavior();
    void updateMeetingDetailLayout();

    std::shared_ptr<SignedInDashboardViewModel> _model;
    std::shared_ptr<kit::ViewController> _calendarDialogViewController;
    std::shared_ptr<PersonalMeetingViewController> _personalMeeting;
    std::shared_ptr<DashboardJoinViewController> _joinPanel;
    std::shared_ptr<MeetingListNavigationViewController> _meetingPanel;
    std::shared_ptr<SessionExpiredPrompt> _sessionExpiredPrompt;
    // A meeting's page shows in the meeting panel.
    std::shared_ptr<const talvo::Property<bool>> _showingMeetingDetail;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
