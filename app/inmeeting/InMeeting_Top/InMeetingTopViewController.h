#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <string_view>
#include <vector>

namespace kit {
class LayoutConstraint;
class TextField;
class View;
} // namespace kit

namespace app {

class StillCallControls;

class CallControlViewController;
class InMeetingTopViewModel;
class LeaveMeetingConfirmationDialogViewController;
class LeftSideControlViewController;
class MeetingInfoViewController;
class PrimaryControlGradientView;
class RecordingDotView;
class SimpleButton;
class WhosTalkingViewController;

// The band above the stage: the meeting's title and recording dot, the recording control, the
// highlight control beside the call-control bar, who is talking under the band, the call-control
// bar (whose Leave, tagged 4, the leave popover points at) and the moderator's leave popover under
// it. Its view covers the whole meeting area but takes clicks only on its
// controls; the band slides out of sight and fades with the dark gradient behind it while the call
// controls are hidden, and takes no clicks from the moment they start to hide. The banner stacks stay
// put under the band's place, so a banner never slides under the pointer nor the bar over a banner.
// While the side panel is open, the band and the banners stand beside it, never under it; where the
// room beside it is short, the title gives way before the call-control bar.
// While a live stream runs, the live-stream button stands left of the recording control.
class InMeetingTopViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "InMeetingTopViewController";
    static constexpr kit::CGFloat kBandHeight = 64;

    InMeetingTopViewController();
    ~InMeetingTopViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    // The "MeetingInfo", "CallControl" and "Sidebar" embeds get their banner stacks; another identifier
    // for a stack stops the program.
    void prepare(kit::StoryboardSegue& segue, kit::Responder* sender) override;
    // Takes the side panel's tab bar into its place beside the side panel.
    void viewDidAppear() override;

    // Keeps the side bar's banners below `view` (a control at the same edge of the meeting area).
    void keepSidebarBannersBelow(const std::shared_ptr<kit::View>& view);
    // Takes a control that stands over the stage (the layout control) into the top bar's area: over the
    // band, the tab bar and the banners, under the leave popover, which stays above everything it may
    // reach over. The caller places it.
    void addOverStage(const std::shared_ptr<kit::View>& view);

    // Handed over by the root: the side panel's place before the view loads, its tab bar before the
    // view appears. The tab bar slides and fades with the call controls while the panel is closed and
    // stays put while it is open.
    std::weak_ptr<kit::View> sidePanelContainer;
    std::weak_ptr<kit::View> sidePanelControls;
    const std::shared_ptr<kit::View>& sidePanelControlContainer() const { return _sidePanelControlContainer; }
    const std::shared_ptr<kit::LayoutConstraint>& whosTalkingViewTopConstraint() const
    {
        return _whosTalkingViewTopConstraint;
    }

    const std::shared_ptr<InMeetingTopViewModel>& model() const { return _model; }
    std::shared_ptr<SimpleButton> leaveButton() const;
    const std::shared_ptr<CallControlViewController>& callControls() const { return _callControls; }
    const std::shared_ptr<MeetingInfoViewController>& meetingInfo() const { return _meetingInfo; }
    const std::shared_ptr<WhosTalkingViewController>& whosTalking() const { return _whosTalking; }
    const std::shared_ptr<LeftSideControlViewController>& leftSideControl() const { return _leftSideControl; }
    const std::shared_ptr<RecordingDotView>& recordingDot() const { return _recordingDot; }
    // The band holding the call-control bar, and the gradient behind it.
    const std::shared_ptr<kit::View>& primaryControls() const { return _band; }
    const std::shared_ptr<PrimaryControlGradientView>& primaryControlsGradient() const
    {
        return _primaryControlsGradient;
    }
    // The part of the meeting area beside the side panel (all of it while the panel is closed): the
    // band, the call controls' tooltips and the banner stacks keep inside it.
    const std::shared_ptr<kit::View>& resizingPanel() const { return _resizingPanel; }
    // Where the side bar's banners stand; none where the program has no stacks.
    const std::shared_ptr<kit::View>& sidebarBannersArea() const { return _sidebarBannersArea; }
    const std::shared_ptr<SimpleButton>& liveStreamButton() const { return _liveStreamButton; }
    const std::shared_ptr<kit::LayoutConstraint>& liveStreamButtonRightMarginConstraint() const
    {
        return _liveStreamButtonRightMarginConstraint;
    }
    // A click asks for the stop confirmation when the user may stop the stream.
    void onClickLiveStreamButton();
    const std::shared_ptr<LeaveMeetingConfirmationDialogViewController>& leaveConfirmation() const
    {
        return _leaveConfirmation;
    }

    // The banner stacks under the band (left, centre, right); none where the program has no stacks.
    const std::vector<std::shared_ptr<kit::ViewController>>& notificationStacks() const
    {
        return _notificationStacks;
    }

    // Holds the call-control bar still under the pointer and slides it where it moves otherwise.
    const std::shared_ptr<StillCallControls>& stillCallControls() const { return _stillCallControls; }

private:
    void embedNotificationStacks();
    void placeSidePanelControls();
    void updatePrimaryControls();
    void fadePrimaryControls();
    std::vector<std::shared_ptr<kit::View>> fadingControls() const;
    std::vector<std::shared_ptr<kit::View>> sidePanelControlViews() const;
    void styleLiveStreamButton();
    // Shown, the button takes its fitting width 16 points off the recording button; hidden, none and 7.
    void updateLiveStreamButton();

    std::shared_ptr<kit::View> _resizingPanel;
    std::shared_ptr<kit::View> _band;
    std::shared_ptr<PrimaryControlGradientView> _primaryControlsGradient;
    std::shared_ptr<kit::View> _sidebarBannersArea;
    std::shared_ptr<kit::View> _callControlContainer;
    std::shared_ptr<kit::View> _sidePanelControlContainer;
    std::shared_ptr<kit::LayoutConstraint> _sidePanelControlsTopConstraint;
    std::shared_ptr<kit::LayoutConstraint> _besideSidePanel;
    std::shared_ptr<kit::LayoutConstraint> _whosTalkingViewTopConstraint;
    std::shared_ptr<kit::TextField> _titleLabel;
    std::shared_ptr<RecordingDotView> _recordingDot;
    std::shared_ptr<CallControlViewController> _callControls;
    std::shared_ptr<MeetingInfoViewController> _meetingInfo;
    std::shared_ptr<WhosTalkingViewController> _whosTalking;
    std::shared_ptr<LeftSideControlViewController> _leftSideControl;
    std::shared_ptr<kit::LayoutConstraint> _bandTop;
    std::shared_ptr<SimpleButton> _liveStreamButton;
    std::shared_ptr<kit::LayoutConstraint> _liveStreamButtonWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> _liveStreamButtonRightMarginConstraint;
    std::shared_ptr<LeaveMeetingConfirmationDialogViewController> _leaveConfirmation;
    std::shared_ptr<InMeetingTopViewModel> _model;
    std::vector<std::shared_ptr<kit::ViewController>> _notificationStacks;
    std::shared_ptr<StillCallControls> _stillCallControls;
    talvo::TalvoUpdater _updater;
};

} // namespace app
