#pragma once

#include "platform/kit/popovers/Popover.h"

#include "app/dashboard/AVAccessAlertViewController.h"
#include "app/services/DashboardUIManagerProtocol.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/ui/foundation/Nibbed.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string>

namespace kit {
class LayoutConstraint;
}

namespace app {

class OutOfMeetingDialogPresenter;

class CoachingDialogPresenter;
class DashboardDeviceSelectionViewController;
class DashboardLoadingViewController;
class DashboardMediaModel;
class DashboardMuteControlViewController;
class DashboardViewModel;
class DisconnectReasonViewController;
class UniversalSelfViewController;

// What the signed-in and the signed-out dashboards share: it follows the dashboard state and the
// out-of-meeting dialog chain, shows the audio and video preference reminder through the dialog host
// (below the disconnect-reason screen) 1.2 seconds after the chain asks for it, if the chain still asks
// then, and hides it when a join starts or the chain stops asking; it hands the mute-controls view to
// the joining screen; it adds full-size child dialogs above `childViewsRelativePositionView` (each one
// added later lies below those added before); and it puts the dashboard's panes away while a meeting
// is being joined and back after it (the device drawer slides the left-hand element and tells the
// state machine when its animations have ended). Both dashboards show the same pre-meeting controls
// around the user's self view: the mute controls, the device drawer, the joining screen (shown only
// while a join is on screen), the camera and microphone coaching and the access tooltip.
//
// A subclass makes the pre-meeting views with `makePreMeetingViews()` and places them in its
// `loadView()`, then `placePreMeetingViews(root)`; it sets `childViewsRelativePositionView` right after
// calling the base `viewDidLoad()`, embeds the controls with `embedPreMeetingControls` and adds the
// disconnect-reason screen with `addDialog`. Main thread only.
class DashboardViewController : public ContainerPassingViewController, public kit::PopoverDelegate {
public:
    static constexpr double kPreferenceReminderDelay = 1.2;
    // How long after the chain asks for it the mute hint shows at the mute controls.
    static constexpr double kMuteFTUEDelay = 0.5;
    DashboardViewController();
    ~DashboardViewController() override;

    void viewDidLoad() override;
    // The first-run dialogs of the out-of-meeting chain show only while the dashboard is on display.
    void viewDidAppear() override;
    void viewDidDisappear() override;
    // The "OutOfMeeting" embed gets the out-of-meeting banner stack; another identifier for a stack
    // stops the program.
    void prepare(kit::StoryboardSegue& segue, kit::Responder* sender) override;

    // The initial controller of the storyboard `name` as a full-size child directly above
    // `childViewsRelativePositionView`. The disconnect-reason screen's storyboard replaces
    // `disconnectReasonViewController`.
    std::shared_ptr<kit::ViewController> addDialog(const std::string& name);
    // The same for a controller made from its nib.
    template <Nibbed Controller> std::shared_ptr<Controller> addDialogFromNib()
    {
        auto controller = std::make_shared<Controller>(std::string(Controller::NibName));
        addFullSizeChild(controller);
        return controller;
    }
    // Adds the joining screen into `container`, filling it, pointing its popover at the mute controls.
    void embedLoadingScreen(const std::shared_ptr<DashboardLoadingViewController>& loading,
                            const std::shared_ptr<kit::View>& container);

    std::shared_ptr<kit::View> dashboardMuteControlsContainer;
    std::shared_ptr<kit::View> childViewsRelativePositionView;
    // ---- The pre-meeting views' outlets ----
    std::shared_ptr<kit::View> loadingContainer;
    std::shared_ptr<kit::View> drawerContainer;
    // The camera and microphone access tooltip, below the mute controls.
    AVAccessAlertContainer avAccessAlertContainer;
    // The device drawer's strip along the right edge.
    std::shared_ptr<kit::View> deviceSelectionContainer;
    // The user's self view, and the dimming over it while the first-join screen shows.
    std::shared_ptr<kit::View> selfViewContainer;
    std::shared_ptr<kit::View> dimmableSelfViewOverlay;

    const std::shared_ptr<DashboardLoadingViewController>& loadingViewController() const { return _loading; }
    const std::shared_ptr<DashboardMuteControlViewController>& muteControls() const { return _muteControls; }
    const std::shared_ptr<AVAccessAlertViewController>& accessTooltip() const { return _accessTooltip; }
    const std::shared_ptr<UniversalSelfViewController>& selfView() const { return _selfView; }
    const std::shared_ptr<DashboardDeviceSelectionViewController>& deviceDrawer() const
    {
        return _deviceDrawer;
    }
    const std::shared_ptr<DisconnectReasonViewController>& disconnectReasonViewController() const
    {
        return _disconnectReasonViewController;
    }
    const std::shared_ptr<kit::ViewController>& preferencesReminderVC() const
    {
        return _preferencesReminderVC;
    }
    const std::shared_ptr<DashboardViewModel>& dashboardModel() const { return _dashboardModel; }
    // The mute hint's popover from the moment it is wanted until it has closed.
    const std::shared_ptr<kit::Popover>& ftuePopover() const { return _ftuePopover; }
    // Any close of the mute hint counts as seen.
    void popoverDidClose(kit::Popover& popover) override;
    // The banners' place at the top right, above the dashboard's own views; none where the container
    // offers no notifier.
    const std::shared_ptr<kit::ViewController>& notificationStack() const { return _notificationStack; }

protected:
    // Makes the pre-meeting outlets and `dashboardMuteControlsContainer`, each to be added to the
    // dashboard's view and placed by the subclass.
    void makePreMeetingViews();
    // Once the subclass has placed them in `root`: the dimming fills the self view, the drawer's strip
    // runs along the right edge and the access tooltip's container lies below the mute controls.
    void placePreMeetingViews(const std::shared_ptr<kit::View>& root);
    // Embeds the mute controls, the device drawer (which moves `slidingLeadingConstraint`), the self view
    // with its dimming, the joining screen, the coaching dialogs and the access tooltip at `placement`,
    // all following `model`; the self view's display is reported to `model` as the dashboard appears and
    // disappears. Call once from the subclass's `viewDidLoad()`.
    void embedPreMeetingControls(const std::shared_ptr<basecore::Container>& container,
                                 std::shared_ptr<kit::LayoutConstraint> slidingLeadingConstraint,
                                 std::shared_ptr<DashboardMediaModel> model,
                                 std::shared_ptr<const talvo::Property<AVAccessAlertPlacement>> placement);

    // The views put away while a meeting is being joined (the join form, the panes): hidden when the
    // exit begins, the sliding one once the exit has played; shown again when the return begins.
    virtual std::vector<std::shared_ptr<kit::View>> transitioningViews() const { return {}; }
    // The one of them that the device drawer slides out and back (the dashboard's left-hand element).
    virtual std::shared_ptr<kit::View> slidingView() const { return nullptr; }
    // After the base has handled a new dashboard state.
    virtual void dashboardStateChanged(DashboardUIState /*state*/) {}

private:
    void updateState();
    void updateMuteFTUE();
    void updatePreferenceReminderDialog();
    void showPreferenceReminderDialog();
    void dismissPreferenceReminderDialog();
    void updateTransitioningViews(DashboardUIState state);
    void addFullSizeChild(const std::shared_ptr<kit::ViewController>& controller);
    void embedNotificationStack();

    std::shared_ptr<kit::ViewController> _preferencesReminderVC;
    std::shared_ptr<kit::Popover> _ftuePopover;
    std::shared_ptr<DisconnectReasonViewController> _disconnectReasonViewController;
    std::shared_ptr<DashboardViewModel> _dashboardModel;
    std::shared_ptr<kit::ViewController> _notificationStack;
    std::unique_ptr<OutOfMeetingDialogPresenter> _firstRunDialogs;
    std::shared_ptr<DashboardMediaModel> _mediaModel;
    std::shared_ptr<DashboardLoadingViewController> _loading;
    // The camera and microphone coaching, over this dashboard.
    std::shared_ptr<CoachingDialogPresenter> _coachingDialogs;
    std::shared_ptr<DashboardMuteControlViewController> _muteControls;
    std::shared_ptr<AVAccessAlertViewController> _accessTooltip;
    std::shared_ptr<DashboardDeviceSelectionViewController> _deviceDrawer;
    std::shared_ptr<UniversalSelfViewController> _selfView;
    talvo::TalvoUpdater _updater;
};

} // namespace app
