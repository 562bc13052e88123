#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"

#include <memory>
#include <string_view>

namespace kit {
class ImageView;
class LayoutConstraint;
class View;
} // namespace kit

namespace app {

class InMeetingZivuvoMainVideoViewController;
class SimpleButton;
class UniversalSelfViewController;
class WidgetViewModel;
class WidgetWindow;

// The floating widget's content: the meeting video with the user's self view in a small area over its
// bottom-right corner, and under it a control bar: back to the meeting window, expand or shrink the self
// view, camera, microphone, and fold the video area away or bring it back. Expanding reshapes the panel
// to an 8:9 video area at once and grows the self view into it in half a second; shrinking moves it back
// and then restores a 16:9 video area. Clicks on the expand button, presses and drags on the panel
// are ignored while the self view moves.
//
// Made from the storyboard "WidgetWindowController" (whose initial controller is the panel's window
// controller), anew each time the widget shows; given the meeting container by the in-meeting root.
// Main thread only.
class WidgetViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view WindowStoryboard = "WidgetWindowController";
    static constexpr kit::CGFloat kControlBarHeight = 32;
    static constexpr kit::CGFloat kSelfViewInset = 4;
    static constexpr double kSelfViewAnimationDuration = 0.5;
    static void registerStoryboard();

    WidgetViewController();
    ~WidgetViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewDidLayout() override;

    void clickedHome();
    void toggleSelfView();
    void toggleCameraState();
    void toggleMicState();
    void toggleVideoViewVisibility();

    const std::shared_ptr<WidgetViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::View>& receiverContainer() const { return _receiverContainer; }
    const std::shared_ptr<kit::View>& presenterVideoContainer() const { return _presenterVideoContainer; }
    const std::shared_ptr<kit::View>& controlBar() const { return _controlBar; }
    const std::shared_ptr<kit::View>& noVideoScreen() const { return _noVideoScreen; }
    const std::shared_ptr<SimpleButton>& homeButton() const { return _homeButton; }
    const std::shared_ptr<SimpleButton>& expandSelfViewButton() const { return _expandSelfViewButton; }
    const std::shared_ptr<SimpleButton>& cameraButton() const { return _cameraButton; }
    const std::shared_ptr<SimpleButton>& micButton() const { return _micButton; }
    const std::shared_ptr<SimpleButton>& collapseButton() const { return _collapseButton; }
    const std::shared_ptr<kit::ImageView>& draggerImageView() const { return _draggerImageView; }
    const std::shared_ptr<UniversalSelfViewController>& universalSelfViewController() const
    {
        return _universalSelfViewController;
    }

private:
    WidgetWindow* widgetWindow();
    void addAppropriateVideoView();
    void configureButtons();
    void addSelfView();
    void updateVideoArea();
    void updateSelfViewSize(bool firstRun);
    void updateTileRoom();
    void manuallyResizeWidgetOneTime(kit::Size size, kit::CGFloat aspectRatio);

    std::shared_ptr<WidgetViewModel> _model;
    std::shared_ptr<kit::View> _receiverContainer;
    std::shared_ptr<kit::View> _receiverVideoContainer;
    std::shared_ptr<kit::View> _presenterVideoContainer;
    std::shared_ptr<kit::View> _noVideoScreen;
    std::shared_ptr<kit::View> _controlBar;
    std::shared_ptr<SimpleButton> _homeButton;
    std::shared_ptr<SimpleButton> _expandSelfViewButton;
    std::shared_ptr<SimpleButton> _cameraButton;
    std::shared_ptr<SimpleButton> _micButton;
    std::shared_ptr<SimpleButton> _collapseButton;
    std::shared_ptr<kit::ImageView> _draggerImageView;
    std::shared_ptr<kit::LayoutConstraint> _videoHeightHidden;
    std::shared_ptr<kit::LayoutConstraint> _presenterContainerWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> _presenterContainerHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _presenterContainerBottomConstraint;
    std::shared_ptr<kit::LayoutConstraint> _presenterContainerTrailingConstraint;
    std::shared_ptr<kit::LayoutConstraint> _presenterContainerExpandedWidthConstraint;
    std::shared_ptr<kit::LayoutConstraint> _presenterContainerExpandedHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _presenterContainerExpandedBottomConstraint;
    std::shared_ptr<kit::LayoutConstraint> _presenterContainerExpandedTrailingConstraint;
    std::shared_ptr<InMeetingZivuvoMainVideoViewController> _videoViewController;
    std::shared_ptr<UniversalSelfViewController> _universalSelfViewController;
    // The video area's height, remembered while it is folded away.
    kit::CGFloat _widgetHeight = 0;
    // From a click on the expand button until the self view's animation has ended.
    bool _isAnimating = false;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
