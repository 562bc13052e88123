#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/Lifetime.h"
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

class HypertextLabel;
class InMeetingViewModel;
class JoinWithScreenShareOnlyButton;
class NoVideoScreenViewController;
class UniversalSelfViewController;

// The meeting's stage, beside the side panel: the large video, the received content, the filmstrip
// band under content (one speaker, a row of participants or the no-video screen), the 50/50 split and
// the self view, each shown as the stage's model decides, with the joining text while the self view
// fills the stage. The self view's entry is animated: from the full stage it shrinks into the
// bottom-right corner (0.3 s), or, where a waiting screen shows the user's own video, it moves to the
// centre (0.6 s) and hides; then it rests docked in the bottom 14 % of the stage.
class InMeetingViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "InMeetingViewController";
    static constexpr kit::CGFloat StaticSelfViewHeight = 55.0;
    static constexpr double kToBottomRightSeconds = 0.3;
    static constexpr double kToCenterSeconds = 0.6;
    static constexpr kit::CGFloat kCenteredSelfViewHeight = 315;

    InMeetingViewController();
    ~InMeetingViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayout() override;
    // The meeting's Touch Bar, made with the stage's meeting container; none before it has one.
    std::shared_ptr<kit::TouchBar> makeTouchBar() override;

    // Handed over by the root before the view loads.
    std::weak_ptr<kit::View> sidePanelContainer;

    const std::shared_ptr<InMeetingViewModel>& model() const { return _model; }
    // Holds everything of the stage; its trailing edge follows the side panel's leading edge.
    const std::shared_ptr<kit::View>& resizingPanel() const { return _resizingPanel; }
    const std::shared_ptr<kit::View>& mainVideoContainer() const { return _mainVideoContainer; }
    const std::shared_ptr<kit::View>& contentContainer() const { return _contentContainer; }
    // The band under content, with its three views.
    const std::shared_ptr<kit::View>& filmstripContainer() const { return _filmstripContainer; }
    const std::shared_ptr<kit::View>& shortVideoFilmstripView() const { return _shortVideoFilmstripView; }
    const std::shared_ptr<kit::View>& longVideoFilmstripView() const { return _longVideoFilmstripView; }
    const std::shared_ptr<kit::View>& filmstripNoVideoView() const { return _filmstripNoVideoView; }
    const std::shared_ptr<kit::View>& fiftyFiftyContainer() const { return _fiftyFiftyContainer; }
    const std::shared_ptr<kit::View>& selfViewContainer() const { return _selfViewContainer; }
    const std::shared_ptr<UniversalSelfViewController>& meetingSelfView() const { return _meetingSelfView; }
    const std::shared_ptr<kit::TextField>& joiningLabel() const { return _joiningLabel; }
    const std::shared_ptr<HypertextLabel>& gdprLabel() const { return _gdprLabel; }
    const std::shared_ptr<JoinWithScreenShareOnlyButton>& joinWithScreenShareOnlyButton() const
    {
        return _joinWithScreenShareOnlyButton;
    }
    // Holds the video-absence screens over the video.
    const std::shared_ptr<kit::View>& mainInmeetingAreaContainer() const
    {
        return _mainInmeetingAreaContainer;
    }

private:
    using Constraints = std::vector<std::shared_ptr<kit::LayoutConstraint>>;

    void initializeConstraints(const std::shared_ptr<kit::View>& root);
    void addAppropriateVideoViews();
    void embedSelfView();
    void configureGDPRLabel();
    void embed(const std::shared_ptr<kit::ViewController>& child, const std::shared_ptr<kit::View>& into);
    void registerForModelCallbacks();
    void updateAreas();
    void updateFitVideoToView();
    void updateTileRoom();
    void performAppropriateTransition();
    void updateContentRoom(bool animated);
    void switchSelfViewConstraints(const Constraints& group);
    void animateSelfView(const Constraints& group, kit::CGFloat toHeight, double seconds, bool hideAtEnd);
    void calculateLayoutControlsYOffset();

    std::shared_ptr<kit::View> _resizingPanel;
    std::shared_ptr<kit::View> _possiblyFittedContainer;
    std::shared_ptr<kit::View> _mainVideoContainer;
    std::shared_ptr<kit::View> _contentContainer;
    std::shared_ptr<kit::View> _filmstripContainer;
    std::shared_ptr<kit::View> _shortVideoFilmstripView;
    std::shared_ptr<kit::View> _longVideoFilmstripView;
    std::shared_ptr<kit::View> _filmstripNoVideoView;
    std::shared_ptr<kit::View> _fiftyFiftyContainer;
    std::shared_ptr<kit::View> _selfViewContainer;
    std::shared_ptr<kit::View> _mainInmeetingAreaContainer;
    std::shared_ptr<kit::TextField> _joiningLabel;
    std::shared_ptr<HypertextLabel> _gdprLabel;
    std::shared_ptr<JoinWithScreenShareOnlyButton> _joinWithScreenShareOnlyButton;
    talvo::Lifetime _gdprLifetime;
    std::shared_ptr<kit::ViewController> _mainVideo;
    std::shared_ptr<UniversalSelfViewController> _meetingSelfView;
    std::shared_ptr<NoVideoScreenViewController> _filmstripNoVideoViewController;

    std::shared_ptr<kit::LayoutConstraint> _temporaryResizingPanelConstraint;
    std::shared_ptr<kit::LayoutConstraint> _resizingPanelToSidePanel;
    std::shared_ptr<kit::LayoutConstraint> _possiblyFittedTrailingToSuperview;
    std::shared_ptr<kit::LayoutConstraint> _possiblyFittedTrailingToSidePanel;
    std::shared_ptr<kit::LayoutConstraint> _videoViewBottomToSuperview;
    std::shared_ptr<kit::LayoutConstraint> _videoViewBottomToFilmstrip;
    std::shared_ptr<kit::LayoutConstraint> _filmstripHeightFourteenPercent;
    std::shared_ptr<kit::LayoutConstraint> _filmstripHeightZero;
    std::shared_ptr<kit::LayoutConstraint> _selfViewHeightFourteenPercent;
    std::shared_ptr<kit::LayoutConstraint> _selfViewHeightToFullViewHeight;
    std::shared_ptr<kit::LayoutConstraint> _selfViewLeadingToResizingPanelLeading;
    std::shared_ptr<kit::LayoutConstraint> _staticSelfViewHeight;
    std::shared_ptr<kit::LayoutConstraint> _selfViewHorizontalCenter;
    std::shared_ptr<kit::LayoutConstraint> _selfViewVerticalCenter;
    std::shared_ptr<kit::LayoutConstraint> _selfViewBottomToResizingPanelBottom;
    std::shared_ptr<kit::LayoutConstraint> _selfViewTrailingToResizingPanelTrailing;
    std::shared_ptr<kit::LayoutConstraint> _contentTop;
    std::shared_ptr<kit::LayoutConstraint> _contentTrailing;
    std::shared_ptr<const talvo::Property<bool>> _controlsShown;
    std::shared_ptr<const talvo::Property<bool>> _sidePanelOpen;
    static constexpr double kContentRoomSeconds = 0.5;
    std::shared_ptr<kit::LayoutConstraint> _selfViewBottomInCorner;
    std::shared_ptr<kit::LayoutConstraint> _selfViewTrailingInCorner;
    static constexpr kit::CGFloat kSelfViewCornerMargin = 8;
    Constraints _fullScreenSelfViewConstraints;
    Constraints _animatingToBottomRightSelfViewConstraints;
    Constraints _animatingToCenterSelfViewConstraints;
    Constraints _bottomRightSelfViewConstraints;

    std::shared_ptr<InMeetingViewModel> _model;
    double _lastLayoutControlsYOffset = -1;
    talvo::TalvoUpdater _updater;
    talvo::TalvoUpdater _appearedUpdater;
};

} // namespace app
