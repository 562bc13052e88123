#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"

#include <functional>
#include <memory>
#include <string_view>

namespace basecore {
class Container;
}
namespace board {
class DrawingWindowController;
class ZelkBoard;
enum class WindowType;
} // namespace board
namespace foundation {
class NotificationObserver;
}
namespace kit {
class Animation;
class LayoutConstraint;
class TrackingArea;
class View;
class Window;
class WindowController;
} // namespace kit

namespace app {

class InMeetingRootViewModel;
class InMeetingTopViewController;
class InMeetingViewController;
class LayoutControlViewController;
class RDCKeyboardEventListener;
class RDCToastMessageView;
class ReconnectingView;
class WidgetWindow;

// The root of what the main window shows during a meeting: the stage with the top bar over it, the
// one dialog of the dialog slot and the moderator's escalation prompt, the reconnecting overlay while
// the call reconnects, and the already-in-meeting alert. It takes keyboard focus whenever no chat
// field is on screen, so that the space bar is push-to-talk, and turns pointer activity into the call
// controls' idle timing. A click on the background closes the leave confirmation.
//
// The escalation prompt and a slot dialog are never stacked, where one would sit unseen under the
// other's dimming: while the prompt is up (the user asked for it) the slot's dialog is hidden, and it
// comes back as it was when the prompt goes.
//
// Made anew for every meeting from its storyboard, given the meeting container before its view
// loads. Main thread only.
class SidePanelContent;

class InMeetingRootViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "InMeetingRootViewController";
    static constexpr std::uint16_t kSpaceKeyCode = 49;
    static constexpr kit::CGFloat kLayoutControlMargin = 12;
    // The side panel's fixed width and the length of its slide.
    static constexpr kit::CGFloat kDefaultSidePanelWidth = 340;
    static constexpr double kSidePanelSlideSeconds = 0.25;
    // The close button comes in this long after the slide starts.
    static constexpr double kCloseButtonEntranceDelay = 0.2;
    // A banner's device review reaches the settings this long after the panel has opened.
    static constexpr double kBlackListedReviewDelay = 0.5;
    static void registerStoryboard();

    InMeetingRootViewController();
    ~InMeetingRootViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    // Takes keyboard focus once on screen, unless a chat field is up.
    void viewDidAppear() override;

    bool acceptsFirstResponder() const override { return true; }
    void keyDown(const kit::Event& event) override;
    void keyUp(const kit::Event& event) override;
    void mouseDown(const kit::Event& event) override;
    void mouseMoved(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    // The meeting's Touch Bar, made with this root's meeting container; none before it has one.
    std::shared_ptr<kit::TouchBar> makeTouchBar() override;

    const std::shared_ptr<InMeetingRootViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::View>& inMeetingContainer() const { return _inMeetingContainer; }
    const std::shared_ptr<kit::View>& areaWithoutSidePanel() const { return _areaWithoutSidePanel; }
    const std::shared_ptr<kit::ViewController>& dialogViewController() const { return _dialogViewController; }
    const std::shared_ptr<kit::ViewController>& modEscalationDialogViewController() const
    {
        return _modEscalationDialogViewController;
    }
    const std::shared_ptr<ReconnectingView>& reconnectingView() const { return _reconnectingView; }
    const std::shared_ptr<InMeetingTopViewController>& topViewController() const { return _top; }
    const std::shared_ptr<InMeetingViewController>& stageViewController() const { return _stage; }
    // Absent while the meeting has no layout manager.
    const std::shared_ptr<LayoutControlViewController>& layoutControlViewController() const
    {
        return _layoutControl;
    }
    const std::shared_ptr<kit::View>& layoutControlContainer() const { return _layoutControlContainer; }
    // The remote-control toast while it exists: it springs in, stays four seconds and fades out in half
    // a second; shown again meanwhile it starts over; hidden, it fades at once.
    const std::shared_ptr<RDCToastMessageView>& toastMessage() const { return _toastMessage; }
    // What the root shows while the user chooses what to share (the picker and the screens'
    // overlays). The sharing layer provides it at start-up; without it nothing shows.
    class ScreenShareSelect {
    public:
        virtual ~ScreenShareSelect() = default;
        virtual void dismissScreenSelectUI() = 0;
    };
    using ScreenShareSelectFactory = std::function<std::unique_ptr<ScreenShareSelect>(
        std::shared_ptr<basecore::Container>, std::shared_ptr<kit::Window>)>;
    static void setScreenShareSelectFactory(ScreenShareSelectFactory factory);
    // The border round the shared display, made by the sharing layer for the meeting container; none
    // when it cannot be made. Without a factory no border shows.
    using SharingBorderFactory =
        std::function<std::shared_ptr<kit::WindowController>(std::shared_ptr<basecore::Container>)>;
    static void setSharingBorderFactory(SharingBorderFactory factory);
    // While this participant shares: the border's window and the sharing bar's.
    const std::shared_ptr<kit::WindowController>& screenShareBorderWindowController() const
    {
        return _screenShareBorderWindowController;
    }
    const std::shared_ptr<kit::WindowController>& indicatorWindowController() const
    {
        return _indicatorWindowController;
    }
    // While the floating widget shows: its window.
    const std::shared_ptr<kit::WindowController>& widgetWindowController() const
    {
        return _widgetWindowController;
    }
    // The whiteboard and annotation windows and the window-sharing notice.
    const std::shared_ptr<board::ZelkBoard>& zelkboard() const { return _zelkboard; }
    // The drawing window while a whiteboard or annotation session runs.
    const std::shared_ptr<board::DrawingWindowController>& zelkboardWindowController() const
    {
        return _zelkboardWindowController;
    }
    // Whether the end of a drawing session is being listened for.
    bool observesZelkboardSessionEnd() const { return _zelkboardSessionEndObserver != nullptr; }
    static constexpr double kToastFadeOutDelay = 4;
    static constexpr double kToastFadeDuration = 0.5;
    // Ends a toast's fade; only the fade of the toast shown now removes it.
    void animationDidStop(kit::Animation& animation, bool finished);

private:
    void registerForModelCallbacks();
    void setUpReconnectingView();
    void embedChildren();
    void embedLayoutControl();
    void updateDialog();
    void dismissDialog();
    void updateModEscalationDialog();
    void dismissModEscalationDialog();
    // Hides the slot's dialog while the escalation prompt is up.
    void updateDialogStacking();
    void showScreenShareSelect();
    void hideScreenShareSelect();
    void showScreenSharingBorder();
    void hideScreenSharingBorder();
    void showScreenSharingIndicator();
    void hideScreenSharingIndicator();
    void showWidget();
    void keepWidgetClearOfTheLayoutControl(WidgetWindow& widget);
    void hideWidget();
    void updateWindowSharingUI();
    void updateAnnotationUI();
    void updateWhiteboardingUI();
    void updateZelkboardUI(board::WindowType type, bool start);
    void zelkboardSessionEnded();
    void createToast();
    void removeToast();
    void animateToastMessage(double fadeOutDelay);
    void takeKeyboardFocus();
    void updateSidePanel(bool animated);
    void showSidePanel(bool animated);
    void hideSidePanel(bool animated);
    void showMeetingAlreadyRunning();
    // The side panel and its tab bar, from their storyboards when the build has them.
    void hostSidePanel();

    std::shared_ptr<kit::View> _inMeetingContainer;
    std::shared_ptr<kit::View> _areaWithoutSidePanel;
    std::shared_ptr<kit::TrackingArea> _meetingTrackingArea;
    std::shared_ptr<kit::View> _sidePanelContainer;
    std::shared_ptr<kit::LayoutConstraint> _sidePanelWidth;
    // 0 while open, minus the panel's width while closed.
    std::shared_ptr<kit::LayoutConstraint> _sidePanelTrailingConstraint;
    bool _sidePanelWasShown = false;
    std::shared_ptr<kit::ViewController> _sidePanel;
    std::shared_ptr<kit::ViewController> _sidePanelTabs;
    // The same controller as `_sidePanel`, seen as the side panel it is.
    SidePanelContent* _sidePanelContent = nullptr;
    std::shared_ptr<InMeetingRootViewModel> _model;
    std::shared_ptr<InMeetingTopViewController> _top;
    std::shared_ptr<InMeetingViewController> _stage;
    std::shared_ptr<kit::View> _layoutControlContainer;
    std::shared_ptr<kit::LayoutConstraint> _layoutControlTop;
    std::shared_ptr<LayoutControlViewController> _layoutControl;
    std::shared_ptr<kit::ViewController> _dialogViewController;
    std::shared_ptr<kit::ViewController> _modEscalationDialogViewController;
    std::shared_ptr<ReconnectingView> _reconnectingView;
    std::shared_ptr<RDCToastMessageView> _toastMessage;
    std::unique_ptr<ScreenShareSelect> _screenShareSelect;
    std::shared_ptr<kit::WindowController> _screenShareBorderWindowController;
    std::shared_ptr<kit::WindowController> _indicatorWindowController;
    std::shared_ptr<kit::WindowController> _widgetWindowController;
    std::shared_ptr<board::ZelkBoard> _zelkboard;
    std::shared_ptr<board::DrawingWindowController> _zelkboardWindowController;
    std::shared_ptr<foundation::NotificationObserver> _zelkboardSessionEndObserver;
    std::shared_ptr<foundation::NotificationObserver> _layoutControlMovedObserver;
    std::unique_ptr<talvo::TalvoUpdater> _toastUpdater;
    bool _toastFading = false;
    std::unique_ptr<RDCKeyboardEventListener> _rdcKeyboardEventListener;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
