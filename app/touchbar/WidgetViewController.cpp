/*
 * Builds the floating panel's view tree in code and ties it to a WidgetViewModel, which is made
 * once the container has arrived. Click handlers change no view themselves: they call the model,
 * and callbacks on the model's properties then fold the video area, move the self view or swap
 * icons. In the other direction the window reports its width and saved frame to the model. The
 * self view is placed by one of two constraint sets, and _isAnimating holds back further expand
 * clicks and tile updates while it moves. The views must exist before the model is bound, and the
 * video controller before the callbacks that use it.
 */
#include "app/touchbar/WidgetViewController.h"

#include "app/touchbar/WidgetViewModel.h"
#include "app/touchbar/WidgetWindow.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "app/video/Video/InMeetingZivuvoMainVideo.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/Accessibility.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/TimingFunction.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/layout/VisualFormat.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

#include <string>

namespace app {
namespace {

// The bar and its resting buttons share one colour, so a button stands out only when the pointer
// lights it up.
struct Colors {
    static constexpr kit::Color normalControlBar = kit::Color::fromBytes(33, 34, 37, 1.0);
    static constexpr kit::Color controlBarButtonHover = kit::Color::fromBytes(225, 225, 225, 0.1);
};

constexpr kit::CGFloat kButtonWidth = 40;
// Must match the button lists in loadView and configureButtons. It sets the panel's minimum width,
// 5 * 40 = 200 points; a sixth button without a higher count would let the panel shrink below its
// row of buttons.
constexpr int kButtonCount = 5;
// The grip drawn in the panel's bottom-right corner, inside the square where a press resizes it.
constexpr kit::CGFloat kDraggerSize = 12;
constexpr kit::CGFloat kDraggerInset = 3;
// The self view's expand and shrink start fast and settle softly.
constexpr kit::TimingFunction kSelfViewCurve{0.19, 1.0, 0.22, 1.0};

// The widget's root view: a press that no button takes moves or resizes the panel.
class WidgetContentView final : public kit::View {
public:
    using kit::View::View;
    // The click that reaches the panel while another application is active also counts as a press,
    // so the panel can be dragged without a first click to activate it.
    bool acceptsFirstMouse(const kit::Event*) override { return true; }
    // Hands the press to the panel, which does the moving and resizing. Outside a window there is
    // nobody to hand it to and the press is dropped. mouseDragged forwards to the same panel, so
    // it sees the whole gesture.
    void mouseDown(const kit::Event& event) override
    {
        if (auto* panel = window())
            panel->mouseDown(event);
    }
    void mouseDragged(const kit::Event& event) override
    {
        if (auto* panel = window())
            panel->mouseDragged(event);
    }
};

// These views are placed by constraints alone. With the autoresizing mask still translated, the
// constraints made from it would conflict with those of loadView.
std::shared_ptr<kit::View> makeContainer()
{
    auto view = std::make_shared<kit::View>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

// Wraps a fixed string as a property, because the buttons' labels are connected to properties
// rather than set.
std::shared_ptr<const talvo::Property<std::optional<std::string>>> constantText(std::string text)
{
    return std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::move(text));
}

// The common look of the control bar's buttons: square, no title, the bar's colour with a light hover,
// and hovering tracked while another application is active.
void configureCoreWidgetButton(SimpleButton& button)
{
    using Background = ButtonStateSet<std::optional<kit::Color>>;
    // The entries are positional: the first two states keep the bar's colour, the last two get the
    // hover colour.
    button.backgroundColor->connect(std::make_shared<talvo::StoredProperty<Background>>(
        Background{Colors::normalControlBar, Colors::normalControlBar, Colors::controlBarButtonHover,
                   Colors::controlBarButtonHover},
        talvo::withoutEquality));
    button.text->connect(std::optional<std::string>());
    button.cornerRadius = CornerRadius::manual(0);
    // The rectangle can be zero because trackingInVisibleRect makes the area follow the button's
    // visible part through every resize. The owner is passed as a shared pointer, so the button
    // must already be held by one, as those from SimpleButton::create are here.
    button.trackingArea->connect(kit::TrackingArea::make(
        kit::Rect::zero(),
        kit::trackingMouseEnteredAndExited | kit::trackingActiveAlways | kit::trackingInVisibleRect,
        button.shared_from_this()));
}

} // namespace

// A repeated call does nothing, as the name is then already registered. The one name serves as
// storyboard name, initial controller and controller identifier.
void WidgetViewController::registerStoryboard()
{
    const std::string name(WindowStoryboard);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           // This runs for each instantiation, so every widget gets its own
                           // window, window controller and content controller.
                           auto window = std::make_shared<WidgetWindow>();
                           // No nib is loaded here, so nothing else would send the window the
                           // awakeFromNib call that follows loading.
                           window->awakeFromNib();
                           auto controller = std::make_shared<kit::WindowController>(window);
                           // Cascading would shift the window from its place when it is shown, and
                           // so undo the frame that restoreFrame puts back.
                           controller->setShouldCascadeWindows(false);
                           controller->setContentViewController(std::make_shared<WidgetViewController>());
                           return controller;
                       }}}});
}

WidgetViewController::WidgetViewController() = default;

WidgetViewController::~WidgetViewController() = default;

// Builds all views and constraints without touching the model, so it can run before a container is
// set. What depends on the meeting is added later in containerSetAndViewDidLoad.
void WidgetViewController::loadView()
{
    auto root = std::make_shared<WidgetContentView>(kit::Rect{{0, 0}, WidgetWindow::kDefaultSize});
    root->setAccessibilityRole(kit::AccessibilityRole::group);
    root->setAccessibilityLabel(
        foundation::localized("Meeting widget", "accessibility: the floating meeting widget"));

    _receiverContainer = makeContainer();
    _receiverVideoContainer = makeContainer();
    _presenterVideoContainer = makeContainer();
    _noVideoScreen = makeContainer();
    _controlBar = makeContainer();
    _receiverContainer->setWantsLayer(true);
    // Clips the video and the self view to the area. Without it they would spill over the control
    // bar once the area is folded to height 0.
    _receiverContainer->layer()->setMasksToBounds(true);
    _noVideoScreen->setWantsLayer(true);
    _noVideoScreen->layer()->setBackgroundColor(kit::Color::black());
    // Stays hidden until the model's noVideoScreenShown says otherwise.
    _noVideoScreen->setHidden(true);
    auto noVideoText = kit::TextField::wrappingLabelWithString(
        foundation::localized("No one is sending video", "Shown on the stage while no video can be shown"));
    noVideoText->setTextColor(kit::Color::white());
    noVideoText->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 13));
    noVideoText->setAlignment(kit::TextAlignment::center);
    noVideoText->setTranslatesAutoresizingMaskIntoConstraints(false);
    _noVideoScreen->addSubview(noVideoText);
    _controlBar->setWantsLayer(true);
    _controlBar->layer()->setBackgroundColor(Colors::normalControlBar);

    root->addSubview(_receiverContainer);
    root->addSubview(_controlBar);
    // The order of these three is the stacking order: the notice covers the video, and the self
    // view lies above both, so it stays visible while the notice is shown.
    _receiverContainer->addSubview(_receiverVideoContainer);
    _receiverContainer->addSubview(_noVideoScreen);
    _receiverContainer->addSubview(_presenterVideoContainer);

    _homeButton = SimpleButton::create();
    _expandSelfViewButton = SimpleButton::create();
    _cameraButton = SimpleButton::create();
    _micButton = SimpleButton::create();
    _collapseButton = SimpleButton::create();
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints;
    // The button placed last; null for the first one, which starts at the bar's leading edge. Each
    // later button starts where the one before ends, at 0, 40, 80, 120 and 160.
    std::shared_ptr<kit::View> previous;
    for (const std::shared_ptr<SimpleButton>& button :
         {_homeButton, _expandSelfViewButton, _cameraButton, _micButton, _collapseButton}) {
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        _controlBar->addSubview(button);
        constraints.push_back(button->topAnchor().constraint(_controlBar->topAnchor()));
        constraints.push_back(button->bottomAnchor().constraint(_controlBar->bottomAnchor()));
        constraints.push_back(button->widthAnchor().constraint(kButtonWidth));
        constraints.push_back(previous ? button->leadingAnchor().constraint(previous->trailingAnchor())
                                       : button->leadingAnchor().constraint(_controlBar->leadingAnchor()));
        previous = button;
    }
    // An inequality, so that a panel wider than 200 points leaves free room after the last button.
    // Equality would tie the bar's width to the buttons.
    constraints.push_back(
        previous->trailingAnchor().constraintLessThanOrEqual(_controlBar->trailingAnchor()));

    // Pins a view to all four edges of another. It only collects the constraints; they take effect
    // with the activation further down.
    auto fill = [&](const std::shared_ptr<kit::View>& view, const std::shared_ptr<kit::View>& into) {
        constraints.push_back(view->topAnchor().constraint(into->topAnchor()));
        constraints.push_back(view->bottomAnchor().constraint(into->bottomAnchor()));
        constraints.push_back(view->leadingAnchor().constraint(into->leadingAnchor()));
        constraints.push_back(view->trailingAnchor().constraint(into->trailingAnchor()));
    };
    fill(_receiverVideoContainer, _receiverContainer);
    fill(_noVideoScreen, _receiverContainer);
    constraints.push_back(noVideoText->centerXAnchor().constraint(_noVideoScreen->centerXAnchor()));
    constraints.push_back(noVideoText->centerYAnchor().constraint(_noVideoScreen->centerYAnchor()));
    // The label is centred, so 16 points less than the screen's width keep at least 8 points free
    // on each side, and longer text wraps.
    constraints.push_back(
        noVideoText->widthAnchor().constraintLessThanOrEqual(_noVideoScreen->widthAnchor(), 1, -16));
    constraints.push_back(_receiverContainer->topAnchor().constraint(root->topAnchor()));
    constraints.push_back(_receiverContainer->leadingAnchor().constraint(root->leadingAnchor()));
    constraints.push_back(_receiverContainer->trailingAnchor().constraint(root->trailingAnchor()));
    // The bar hangs under the video area and has a fixed height, so the video area takes what is
    // left: a panel 212 points high gives it 212 - 32 = 180.
    constraints.push_back(_controlBar->topAnchor().constraint(_receiverContainer->bottomAnchor()));
    constraints.push_back(_controlBar->leadingAnchor().constraint(root->leadingAnchor()));
    constraints.push_back(_controlBar->trailingAnchor().constraint(root->trailingAnchor()));
    constraints.push_back(_controlBar->bottomAnchor().constraint(root->bottomAnchor()));
    constraints.push_back(_controlBar->heightAnchor().constraint(kControlBarHeight));
    // The grip over the control bar's free end, where a press resizes the panel (the press passes
    // through it to the panel).
    _draggerImageView = std::make_shared<kit::ImageView>(kit::Rect::zero());
    _draggerImageView->setImage(kit::Image::named("widget_dragger"));
    _draggerImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(_draggerImageView);
    constraints.push_back(_draggerImageView->widthAnchor().constraint(kDraggerSize));
    constraints.push_back(_draggerImageView->heightAnchor().constraint(kDraggerSize));
    // Trailing and bottom offsets count away from the root, so a negative constant moves the grip
    // inwards.
    constraints.push_back(
        _draggerImageView->trailingAnchor().constraint(root->trailingAnchor(), -kDraggerInset));
    constraints.push_back(_draggerImageView->bottomAnchor().constraint(root->bottomAnchor(), -kDraggerInset));
    // Activated together and only now, because a constraint between two views needs both in the
    // same view tree.
    kit::LayoutConstraint::activate(constraints);

    // The small self view sits in the video area's bottom-right corner; expanded it fills the area.
    _presenterContainerWidthConstraint = _presenterVideoContainer->widthAnchor().constraint(80.0);
    // 80 / 1.778 makes the self view about 45 points high. Width and height are starting values;
    // the callback in addSelfView replaces them with the model's.
    _presenterContainerHeightConstraint = _presenterVideoContainer->heightAnchor().constraint(80.0 / 1.778);
    _presenterContainerBottomConstraint = _presenterVideoContainer->bottomAnchor().constraint(
        _receiverContainer->bottomAnchor(), -kSelfViewInset);
    _presenterContainerTrailingConstraint = _presenterVideoContainer->trailingAnchor().constraint(
        _receiverContainer->trailingAnchor(), -kSelfViewInset);
    // The expanded set is tied to the video area's own anchors rather than to constants, so the
    // self view follows every resize of the panel. It starts inactive and must never be active
    // along with the small set, since both fix the same width, height and corner.
    _presenterContainerExpandedWidthConstraint =
        _presenterVideoContainer->widthAnchor().constraint(_receiverVideoContainer->widthAnchor());
    _presenterContainerExpandedHeightConstraint =
        _presenterVideoContainer->heightAnchor().constraint(_receiverVideoContainer->heightAnchor());
    _presenterContainerExpandedBottomConstraint =
        _presenterVideoContainer->bottomAnchor().constraint(_receiverContainer->bottomAnchor());
    _presenterContainerExpandedTrailingConstraint =
        _presenterVideoContainer->trailingAnchor().constraint(_receiverContainer->trailingAnchor());
    kit::LayoutConstraint::activate({_presenterContainerWidthConstraint, _presenterContainerHeightConstraint,
                                     _presenterContainerBottomConstraint,
                                     _presenterContainerTrailingConstraint});
    // Made but not activated: while active it folds the video area to nothing. Only
    // updateVideoArea switches it.
    _videoHeightHidden = _receiverContainer->heightAnchor().constraint(0.0);
    setView(root);
}

// Gives null before the view is loaded, while it is in no window, or when its window is of another
// kind, so callers must check. Asking isViewLoaded first keeps a mere lookup from loading the
// view.
WidgetWindow* WidgetViewController::widgetWindow()
{
    return isViewLoaded() ? dynamic_cast<WidgetWindow*>(view()->window()) : nullptr;
}

// Makes the model, fills the views and then binds them. Without a container it leaves _model null,
// which is why the click handlers and updateTileRoom check for it.
void WidgetViewController::containerSetAndViewDidLoad()
{
    if (!container())
        return;
    _model = std::make_shared<WidgetViewModel>(*container());
    if (auto* window = widgetWindow()) {
        // Never narrower than its buttons, never lower than its control bar.
        window->setContentMinSize({kButtonWidth * kButtonCount, kControlBarHeight});
        // Comes after the minimum size and before the bindings below, whose callbacks resize the
        // panel starting from the frame it has at that point.
        window->restoreFrame(*container()->resolveRequired<basecore::UserDefaultsProtocol>());
    }
    // Must come before the bindings: updateSelfViewSize uses _videoViewController without checking
    // it.
    addAppropriateVideoView();
    configureButtons();
    addSelfView();

    _updater.keepUpToDate({_model->audioButtonAlpha()},
                          [this] { _micButton->setAlphaValue(_model->audioButtonAlpha()->value()); });
    _updater.keepUpToDate({_model->videoButtonAlpha()},
                          [this] { _cameraButton->setAlphaValue(_model->videoButtonAlpha()->value()); });
    // While the video area is folded there is nothing for the self view to expand into, so the
    // button is off.
    _expandSelfViewButton->enabledProperty->connect(_model->videoViewShown());
    _updater.keepUpToDate({_model->videoViewShown()}, [this] { updateVideoArea(); });
    _updater.keepUpToDate({_model->noVideoScreenShown()},
                          [this] { _noVideoScreen->setHidden(!_model->noVideoScreenShown()->value()); });
    _updater.keepUpToDate({_model->ignoreMouseEvents()}, [this] {
        if (auto* window = view()->window())
            window->setIgnoresMouseEvents(_model->ignoreMouseEvents()->value());
    });
    // An empty previous value marks the first report. There is no earlier size to animate from
    // then, and updateSelfViewSize returns at once.
    _updater.onTransition(_model->selfVideoViewExpanded(), [this](const std::optional<bool>& previous, bool) {
        updateSelfViewSize(!previous);
    });
}

// Any layout pass can change the video area or the self view, and the tiles' room is a ratio of
// the two, so it is worked out again each time.
void WidgetViewController::viewDidLayout()
{
    ContainerPassingViewController::viewDidLayout();
    updateTileRoom();
}

void WidgetViewController::updateTileRoom()
{
    // The meeting's tiles keep clear of the small self view in the video area's corner; the expanded
    // one covers them all by design, and while it moves the tiles stay where they are.
    if (!_videoViewController || !_model || _isAnimating)
        return;
    const double videoHeight = _receiverContainer->frame().height();
    const auto self = _presenterVideoContainer->frame().size;
    // Nothing is kept free while the self view is expanded. The size checks also keep the
    // divisions below from running on a folded area or a self view not laid out yet.
    if (_model->selfVideoViewExpanded()->value() || videoHeight < 1 || self.height < 1) {
        _videoViewController->setTileRoom(TileRoom{});
        return;
    }
    // The strip along the bottom that the self view and its inset take up. For a self view of 80
    // by 45 it is 45 + 4 = 49; in a video area 196 high that is a share of 49 / 196 = 0.25, and
    // the blocked corner is (80 + 4) / 49, about 1.71 times as wide as the strip is high. The
    // share is capped at 1 for an area lower than the strip.
    const double band = self.height + kSelfViewInset;
    _videoViewController->setTileRoom(
        TileRoom{std::min(band / videoHeight, 1.0), (self.width + kSelfViewInset) / band, 0});
}

// Adds the meeting video as a child controller and pins its view to all edges of
// _receiverVideoContainer, so it follows the panel's size. The container is passed on before the
// child's view is first asked for.
void WidgetViewController::addAppropriateVideoView()
{
    auto video = std::make_shared<InMeetingZivuvoMainVideoViewController>();
    video->setContainer(container());
    _videoViewController = video;
    addChild(video);
    auto videoView = video->view();
    videoView->setTranslatesAutoresizingMaskIntoConstraints(false);
    _receiverVideoContainer->addSubview(videoView);
    kit::LayoutConstraint::activate({
        videoView->topAnchor().constraint(_receiverVideoContainer->topAnchor()),
        videoView->bottomAnchor().constraint(_receiverVideoContainer->bottomAnchor()),
        videoView->leadingAnchor().constraint(_receiverVideoContainer->leadingAnchor()),
        videoView->trailingAnchor().constraint(_receiverVideoContainer->trailingAnchor()),
    });
}

void WidgetViewController::configureButtons()
{
    auto self = std::static_pointer_cast<WidgetViewController>(shared_from_this());
    // The controller owns the buttons and the buttons own their actions, so a strong pointer here
    // would form a cycle that keeps the controller alive.
    std::weak_ptr<WidgetViewController> weakSelf = self;
    // Turns a member function into a button action that does nothing once the controller is gone.
    auto on = [weakSelf](void (WidgetViewController::*action)()) {
        return [weakSelf, action](kit::Control&) {
            if (auto strong = weakSelf.lock())
                ((*strong).*action)();
        };
    };
    using Icon = WidgetViewModel::Icon;

    _homeButton->icon->connect(Icon::all(kit::Image::named("widget_home_icon")));
    _homeButton->accessibilityLabel->connect(
        constantText(foundation::localized("Show meeting window", "widget: back to the meeting window")));
    _homeButton->setAction(on(&WidgetViewController::clickedHome));

    _micButton->icon->connect(_model->micIcon());
    _micButton->enabledProperty->connect(_model->audioButtonEnabled());
    _micButton->addCustomTooltip(
        _model->audioTooltip(), ArrowDirection::up, nullptr,
        std::vector<kit::LayoutAttribute>{kit::LayoutAttribute::top, kit::LayoutAttribute::bottom});
    _micButton->accessibilityLabel->connect(
        constantText(foundation::localized("Microphone", "widget button")));
    _micButton->setAction(on(&WidgetViewController::toggleMicState));

    // This icon is a constant that updateSelfViewSize swaps at each change, while the label below
    // follows the model by itself.
    _expandSelfViewButton->icon->connect(Icon::all(kit::Image::named("widget_selfview_contracted")));
    _expandSelfViewButton->accessibilityLabel->connect(
        talvo::derive(_model->selfVideoViewExpanded(), [](bool expanded) {
            return std::optional<std::string>(
                expanded ? foundation::localized("Shrink self view", "widget button")
                         : foundation::localized("Expand self view", "widget button"));
        }));
    _expandSelfViewButton->setAction(on(&WidgetViewController::toggleSelfView));

    _cameraButton->icon->connect(_model->cameraIcon());
    _cameraButton->enabledProperty->connect(_model->videoButtonEnabled());
    _cameraButton->addCustomTooltip(
        _model->videoTooltip(), ArrowDirection::up, nullptr,
        std::vector<kit::LayoutAttribute>{kit::LayoutAttribute::top, kit::LayoutAttribute::bottom});
    _cameraButton->accessibilityLabel->connect(
        constantText(foundation::localized("Camera", "widget button")));
    _cameraButton->setAction(on(&WidgetViewController::toggleCameraState));

    _collapseButton->icon->connect(_model->collapseIcon());
    // The label names what a click will do, not the present state: a shown video area reads "Hide
    // video".
    _collapseButton->accessibilityLabel->connect(talvo::derive(_model->videoViewShown(), [](bool shown) {
        return std::optional<std::string>(shown ? foundation::localized("Hide video", "widget button")
                                                : foundation::localized("Show video", "widget button"));
    }));
    _collapseButton->setAction(on(&WidgetViewController::toggleVideoViewVisibility));

    for (const std::shared_ptr<SimpleButton>& button :
         {_homeButton, _expandSelfViewButton, _cameraButton, _micButton, _collapseButton})
        configureCoreWidgetButton(*button);
}

// Needs the widget's own window. Without it there is no self view, and neither width tracking nor
// the window's aspect ratio is connected.
void WidgetViewController::addSelfView()
{
    auto* window = widgetWindow();
    if (!window)
        return;
    _universalSelfViewController =
        kit::Storyboard::named(std::string(UniversalSelfViewController::StoryboardName))
            ->instantiateControllerAs<UniversalSelfViewController>(
                std::string(UniversalSelfViewController::StoryboardName));
    {
        // The type and the container are set before view() is first called, so both are in place
        // when the self view loads.
        _universalSelfViewController->setMeetingType(MeetingType::InMeetingWidget);
        _universalSelfViewController->setContainer(container());
        auto selfView = _universalSelfViewController->view();
        selfView->setTranslatesAutoresizingMaskIntoConstraints(false);
        addChild(_universalSelfViewController);
        _presenterVideoContainer->addSubview(selfView);
        const kit::VisualFormatViews views{{"selfView", selfView}};
        _presenterVideoContainer->addConstraints(
            kit::constraintsWithVisualFormat("H:|-0-[selfView]-0-|", {}, views));
        _presenterVideoContainer->addConstraints(
            kit::constraintsWithVisualFormat("V:|-0-[selfView]-0-|", {}, views));
    }

    std::weak_ptr<WidgetViewController> weakSelf =
        std::static_pointer_cast<WidgetViewController>(shared_from_this());
    // Closes a loop: the window reports its width, the model passes it on, and the self view's new
    // width comes back through the callback below.
    window->events().trackWidth.subscribe(_lifetime, [weakSelf](const kit::CGFloat& width) {
        if (auto strong = weakSelf.lock())
            strong->_model->trackWidgetWidth(width);
    });
    window->events().widgetFrameSaved.subscribe(_lifetime, [weakSelf](const kit::Rect& frame) {
        if (auto strong = weakSelf.lock())
            strong->_model->widgetFrameSaved(frame);
    });
    window->videoAreaAspectRatio()->connect(_model->aspectRatio());
    // Keeps the small self view in its 1.778 shape: a width of 140 gives a height of about 78.7.
    // Once the self view is expanded these constraints are inactive, so a change then only
    // prepares their constants.
    _updater.keepUpToDate({_model->presenterVideoContainerWidth()}, [this] {
        const double width = _model->presenterVideoContainerWidth()->value();
        _presenterContainerWidthConstraint->setConstant(width);
        _presenterContainerHeightConstraint->setConstant(width / 1.778);
    });
}

// Folds the video area away or brings it back when videoViewShown changes. Folding remembers the
// area's height in _widgetHeight, and unfolding asks for that height again at the present width
// and aspect ratio.
void WidgetViewController::updateVideoArea()
{
    const bool shown = _model->videoViewShown()->value();
    // Folded, the panel is no more than its control bar and is not resized.
    _draggerImageView->setHidden(!shown);
    // Brings the frames up to date, as both branches read sizes from them.
    view()->layoutSubtreeIfNeeded();
    if (shown) {
        // Has to go before the resize, or the area would stay at height 0 however high the panel
        // gets.
        _videoHeightHidden->setActive(false);
        manuallyResizeWidgetOneTime({_receiverContainer->frame().width(), _widgetHeight},
                                    _model->aspectRatio()->value());
    } else {
        // Read before the constraint below is activated; afterwards the area's height would be 0
        // and the old one lost.
        _widgetHeight = _receiverContainer->frame().height();
        _videoHeightHidden->setActive(true);
        // Only the control bar is left, under the panel's top edge.
        if (auto* window = widgetWindow()) {
            const auto frame = window->frame();
            // The y axis points up, so the top edge stays put when the origin rises: a panel at y
            // 100 and 212 high has its top at 312, and folded it sits at 280 with height 32.
            window->setFrame(
                {frame.minX(), frame.maxY() - kControlBarHeight, frame.width(), kControlBarHeight}, true);
        }
    }
}

// Moves the self view between its corner and the whole video area in three stages: set the
// starting layout, animate the small set's constants, then settle the final constraints and panel
// size in the completion handler.
void WidgetViewController::updateSelfViewSize(bool firstRun)
{
    auto* window = widgetWindow();
    if (firstRun || !window)
        return;
    const bool expanded = _model->selfVideoViewExpanded()->value();
    // The room is cleared before the move, because updateTileRoom does nothing while _isAnimating
    // is set. When shrinking, it is set again only at the end.
    if (expanded)
        _videoViewController->setTileRoom(TileRoom{});
    // True after a click on the expand button, which sets the flag; a change that comes about in
    // another way passes false.
    window->setIsAnimating(_isAnimating);
    _expandSelfViewButton->icon->connect(WidgetViewModel::Icon::all(
        kit::Image::named(expanded ? "widget_selfview_expanded" : "widget_selfview_contracted")));
    const std::vector<std::shared_ptr<kit::LayoutConstraint>> small{
        _presenterContainerWidthConstraint, _presenterContainerHeightConstraint,
        _presenterContainerBottomConstraint, _presenterContainerTrailingConstraint};
    const std::vector<std::shared_ptr<kit::LayoutConstraint>> filling{
        _presenterContainerExpandedWidthConstraint, _presenterContainerExpandedHeightConstraint,
        _presenterContainerExpandedBottomConstraint, _presenterContainerExpandedTrailingConstraint};

    // The small area's constraints carry the animation either way: from the small place to the whole
    // video area, or back from there.
    view()->layoutSubtreeIfNeeded();
    // When shrinking, this is the size the self view starts from, and its width later becomes the
    // panel's. When expanding, it is replaced below by the size after the panel's reshaping.
    kit::Size videoSize = _receiverVideoContainer->frame().size;
    if (expanded) {
        // The panel takes its 8:9 shape at once; the self view grows into the new video area.
        if (_model->videoViewShown()->value())
            manuallyResizeWidgetOneTime(window->frame().size, _model->aspectRatio()->value());
        // The panel may just have changed shape, so the layout must run before the target size is
        // read.
        view()->layoutSubtreeIfNeeded();
        videoSize = _receiverVideoContainer->frame().size;
    } else {
        // The filling set goes first because the two sets contradict each other. The small set
        // then takes over with the full size and no insets, so the self view is where it was and
        // the animation starts without a jump.
        kit::LayoutConstraint::deactivate(filling);
        _presenterContainerWidthConstraint->setConstant(videoSize.width);
        _presenterContainerHeightConstraint->setConstant(videoSize.height);
        _presenterContainerBottomConstraint->setConstant(0);
        _presenterContainerTrailingConstraint->setConstant(0);
        kit::LayoutConstraint::activate(small);
        view()->layoutSubtreeIfNeeded();
    }
    const double smallWidth = _model->presenterVideoContainerWidth()->value();
    std::weak_ptr<WidgetViewController> weakSelf =
        std::static_pointer_cast<WidgetViewController>(shared_from_this());
    // The first block captures by reference, as it runs during this call. The completion runs
    // after the animation, so it holds copies and a weak pointer and does nothing if the
    // controller has gone by then.
    kit::AnimationContext::runAnimationGroup(
        [&](kit::AnimationContext& context) {
            context.setDuration(kSelfViewAnimationDuration);
            context.setTimingFunction(kSelfViewCurve);
            _presenterContainerWidthConstraint->animator().setConstant(expanded ? videoSize.width
                                                                                : smallWidth);
            _presenterContainerHeightConstraint->animator().setConstant(expanded ? videoSize.height
                                                                                 : smallWidth / 1.778);
            _presenterContainerBottomConstraint->animator().setConstant(expanded ? 0 : -kSelfViewInset);
            _presenterContainerTrailingConstraint->animator().setConstant(expanded ? 0 : -kSelfViewInset);
        },
        [weakSelf, expanded, videoSize, small, filling] {
            auto strong = weakSelf.lock();
            if (!strong)
                return;
            if (expanded) {
                // Expanded, the self view follows the video area as the panel is resized.
                kit::LayoutConstraint::deactivate(small);
                // Activated only after the small set is off, so that the two never fix the same
                // edges at once.
                kit::LayoutConstraint::activate(filling);
            } else if (strong->_model->videoViewShown()->value()) {
                // The panel takes its 16:9 shape at the width of the video area the self view left: filled
                // from the taller area it would widen at every shrink.
                const double ratio = strong->_model->aspectRatio()->value();
                // A video area 320 wide at ratio 1.778 is about 180 high, so with the control bar
                // the panel is asked to be 320 by 212.
                strong->manuallyResizeWidgetOneTime(
                    {videoSize.width, videoSize.width / ratio + kControlBarHeight}, ratio);
            }
            // Read again rather than taken from smallWidth, since the widget's width may have
            // changed during the animation or by the resize above.
            const double width = strong->_model->presenterVideoContainerWidth()->value();
            strong->_presenterContainerWidthConstraint->setConstant(width);
            strong->_presenterContainerHeightConstraint->setConstant(width / 1.778);
            strong->_presenterContainerBottomConstraint->setConstant(-kSelfViewInset);
            strong->_presenterContainerTrailingConstraint->setConstant(-kSelfViewInset);
            // Must be cleared before updateTileRoom is called below, which would otherwise return
            // without setting the room.
            strong->_isAnimating = false;
            if (auto* panel = strong->widgetWindow())
                panel->setIsAnimating(false);
            // Settles the frames first, because updateTileRoom measures them.
            strong->view()->layoutSubtreeIfNeeded();
            strong->updateTileRoom();
        });
}

// Resizes the panel to fit the given ratio with its top-left corner fixed, so it grows and shrinks
// downwards and to the right. Does nothing without a widget window.
void WidgetViewController::manuallyResizeWidgetOneTime(kit::Size size, kit::CGFloat aspectRatio)
{
    auto* window = widgetWindow();
    if (!window)
        return;
    // The control bar's height is passed along because the ratio belongs to the video area, not to
    // the whole panel.
    const auto wanted = WidgetWindow::aspectFill(size, aspectRatio, 0, kControlBarHeight);
    const auto frame = window->frame();
    window->setFrameFromTopLeft({frame.minX(), frame.maxY()}, wanted);
}

void WidgetViewController::clickedHome()
{
    if (_model)
        _model->bringUpMainApplication();
}

void WidgetViewController::toggleSelfView()
{
    // A click while the self view animates is ignored.
    if (!_model || _isAnimating)
        return;
    // Set before the model is told, because the resulting change runs updateSelfViewSize, which
    // hands this flag to the window. The animation's completion handler clears it.
    _isAnimating = true;
    _model->toggleSelfVideoViewExpanded();
}

void WidgetViewController::toggleCameraState()
{
    if (_model)
        _model->toggleCameraState();
}

void WidgetViewController::toggleMicState()
{
    if (_model)
        _model->toggleMicState();
}

// Not held back by a running animation, so the area can be folded while the self view moves. For
// that reason the completion handler asks again whether the video is shown before it resizes the
// panel.
void WidgetViewController::toggleVideoViewVisibility()
{
    if (_model)
        _model->toggleVideoViewVisibility();
}

} // namespace app
