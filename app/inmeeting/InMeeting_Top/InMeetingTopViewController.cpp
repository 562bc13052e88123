#include "app/inmeeting/InMeeting_Top/InMeetingTopViewController.h"

#include "app/callcontrols/Meeting_Info/MeetingInfoViewController.h"
#include "app/callcontrols/Meeting_Info/RecordingViews.h"
#include "app/callcontrols/Meeting_Info/WhosTalkingViewController.h"
#include "app/callcontrols/Toolbar/CallControlViewController.h"
#include "app/callcontrols/Toolbar/LeftSideControlViewController.h"
#include "app/callcontrols/Toolbar/PrimaryControlGradientView.h"
#include "app/inmeeting/InMeeting_Stage/LeaveMeetingConfirmationDialogViewController.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewModel.h"
#include "app/inmeeting/InMeeting_Top/StillCallControls.h"
#include "app/services/NotificationStackEmbedding.h"
#include "app/ui/controls/CallControlButton.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/foundation/Weak.h"
#include "platform/kit/ViewAnimator.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/controllers/StoryboardSegue.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"

namespace app {

namespace {

struct Metrics {
    static constexpr kit::CGFloat margin = 20;
    static constexpr kit::CGFloat dotSize = 10;
    static constexpr kit::CGFloat popoverGap = 4;
    static constexpr kit::CGFloat controlGap = 12;
    // The shade behind the band reaches this far below it.
    static constexpr kit::CGFloat gradientOverhang = 56;
    // Showing: a slide down, then a fade in that starts a little later; hiding: both at once.
    static constexpr double slideDuration = 0.5;
    static constexpr double fadeDuration = 0.3;
    static constexpr double fadeInDelay = 0.2;
    static constexpr double whosTalkingDuration = 0.25;
    // The live-stream button's margin to the recording button, and what it adds while shown.
    static constexpr kit::CGFloat liveStreamRightMargin = 7;
    static constexpr kit::CGFloat liveStreamShownExtra = 16;
};

// Covers the meeting area without taking clicks itself: only its controls do.
class TransparentToClicksView final : public kit::View {
public:
    using kit::View::View;
    kit::View* hitTest(kit::Point point) override
    {
        kit::View* hit = kit::View::hitTest(point);
        return hit == this ? nullptr : hit;
    }
};

// The band of the call controls: while they are hidden, and already while they slide and fade away,
// a click goes to what lies under it.
class PrimaryControlsBand final : public BackgroundFillView {
public:
    using BackgroundFillView::BackgroundFillView;
    void setTakesClicks(bool takes) { _takesClicks = takes; }
    kit::View* hitTest(kit::Point point) override
    {
        return _takesClicks ? BackgroundFillView::hitTest(point) : nullptr;
    }

private:
    bool _takesClicks = true;
};

} // namespace

InMeetingTopViewController::InMeetingTopViewController()
{
    static const bool reflected = foundation::reflectClass(
        "InMeetingTopViewController", foundation::StoredProperties<InMeetingTopViewController>().add(
                                          "model", &InMeetingTopViewController::_model));
    (void)reflected;
}
InMeetingTopViewController::~InMeetingTopViewController() = default;

void InMeetingTopViewController::loadView()
{
    auto root = std::make_shared<TransparentToClicksView>(kit::Rect{{0, 0}, {1024, 576}});
    auto band = std::make_shared<PrimaryControlsBand>();
    band->setBackgroundColor(kit::Color::fromBytes(20, 20, 26, 0.85));
    // The call controls' tooltips hang under the band, over the stage.
    band->setClipsToBounds(false);
    _band = band;
    _primaryControlsGradient = std::make_shared<PrimaryControlGradientView>();
    _callControlContainer = std::make_shared<kit::View>();
    // A hovered call button grows past the bar, and every button casts its shadow around it: the band
    // has the room, the bar's own bounds must not cut them off.
    _callControlContainer->setClipsToBounds(false);
    _sidePanelControlContainer = std::make_shared<TransparentToClicksView>();
    _titleLabel = kit::TextField::labelWithString(std::string());
    _titleLabel->setTextColor(kit::Color::white());
    _titleLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 15));
    _recordingDot =
        std::make_shared<RecordingDotView>(kit::Rect{{0, 0}, {Metrics::dotSize, Metrics::dotSize}});
    _recordingDot->setAccessibilityIdentifier("Recording Dot");
    // Only a frame: the part of the meeting area beside the side panel, all of it while the panel is
    // closed. The band, its tooltips and the banners stand in it, never under the panel.
    _resizingPanel = std::make_shared<kit::View>();
    _resizingPanel->setHidden(true);
    _callControls = std::make_shared<CallControlViewController>();
    addChild(_callControls);
    _callControls->tooltipConstrainingView = _resizingPanel;
    _meetingInfo = std::make_shared<MeetingInfoViewController>();
    addChild(_meetingInfo);
    _whosTalking = std::make_shared<WhosTalkingViewController>();
    addChild(_whosTalking);
    _leftSideControl = std::make_shared<LeftSideControlViewController>();
    addChild(_leftSideControl);
    _liveStreamButton = SimpleButton::create();
    _liveStreamButton->setAccessibilityIdentifier("Live Stream");
    auto meetingInfo = _meetingInfo->view();
    auto whosTalking = _whosTalking->view();
    auto leftSide = _leftSideControl->view();

    // Who is talking stands under the band: where it goes up to the top while the band is out (for
    // who cannot record), the band covers it.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_resizingPanel, _primaryControlsGradient, whosTalking, _band,
                                                 _sidePanelControlContainer, _recordingDot}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             _titleLabel, meetingInfo, _liveStreamButton, leftSide, _callControlContainer}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        _band->addSubview(view);
    }
    // The bar stands in the middle unless the title and the meeting information need the room: in a
    // narrow window it moves right rather than push them out of the band.
    auto barCentred = _callControlContainer->centerXAnchor().constraint(_band->centerXAnchor());
    barCentred->setPriority(kit::LayoutPriority(500));
    // Where even that leaves too little room (beside the open side panel in a small window), the title
    // and then the recording announcement give way: the bar with Leave, and the recording button, always
    // show whole.
    _titleLabel->setContentCompressionResistancePriority(kit::LayoutPriority(700),
                                                         kit::LayoutOrientation::horizontal);
    _titleLabel->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    // Up to the side panel once it can follow it (see `viewDidAppear`).
    auto wholeWidth = _resizingPanel->trailingAnchor().constraint(root->trailingAnchor());
    wholeWidth->setPriority(kit::LayoutPriority(250));
    auto bar = _callControls->view();
    bar->setTranslatesAutoresizingMaskIntoConstraints(false);
    _callControlContainer->addSubview(bar);
    _bandTop = _band->topAnchor().constraint(root->topAnchor());
    kit::LayoutConstraint::activate({
        _resizingPanel->topAnchor().constraint(root->topAnchor()),
        _resizingPanel->bottomAnchor().constraint(root->bottomAnchor()),
        _resizingPanel->leadingAnchor().constraint(root->leadingAnchor()),
        _resizingPanel->trailingAnchor().constraintLessThanOrEqual(root->trailingAnchor()),
        wholeWidth,
        _bandTop,
        _band->leadingAnchor().constraint(_resizingPanel->leadingAnchor()),
        _band->trailingAnchor().constraint(_resizingPanel->trailingAnchor()),
        _band->heightAnchor().constraint(kBandHeight),
        _primaryControlsGradient->topAnchor().constraint(root->topAnchor()),
        _primaryControlsGradient->leadingAnchor().constraint(_resizingPanel->leadingAnchor()),
        _primaryControlsGradient->trailingAnchor().constraint(_resizingPanel->trailingAnchor()),
        _primaryControlsGradient->heightAnchor().constraint(kBandHeight + Metrics::gradientOverhang),
        _titleLabel->leadingAnchor().constraint(_band->leadingAnchor(), Metrics::margin),
        _titleLabel->centerYAnchor().constraint(_band->centerYAnchor()),
        _titleLabel->widthAnchor().constraintGreaterThanOrEqual(0),
        _recordingDot->leadingAnchor().constraint(_titleLabel->trailingAnchor(), 8),
        _recordingDot->centerYAnchor().constraint(_band->centerYAnchor()),
        _recordingDot->widthAnchor().constraint(Metrics::dotSize),
        _recordingDot->heightAnchor().constraint(Metrics::dotSize),
        barCentred,
        _callControlContainer->trailingAnchor().constraintLessThanOrEqual(_band->trailingAnchor(),
                                                                          -Metrics::margin),
        _callControlContainer->centerYAnchor().constraint(_band->centerYAnchor()),
        bar->leadingAnchor().constraint(_callControlContainer->leadingAnchor()),
        bar->trailingAnchor().constraint(_callControlContainer->trailingAnchor()),
        bar->topAnchor().constraint(_callControlContainer->topAnchor()),
        bar->bottomAnchor().constraint(_callControlContainer->bottomAnchor()),
        meetingInfo->leadingAnchor().constraint(_recordingDot->trailingAnchor()),
        meetingInfo->centerYAnchor().constraint(_band->centerYAnchor()),
        meetingInfo->heightAnchor().constraint(kBandHeight),
        meetingInfo->trailingAnchor().constraintLessThanOrEqual(leftSide->leadingAnchor(),
                                                                -Metrics::controlGap),
        _meetingInfo->recordingButton()->trailingAnchor().constraintLessThanOrEqual(leftSide->leadingAnchor(),
                                                                                    -Metrics::controlGap),
        leftSide->trailingAnchor().constraint(_callControlContainer->leadingAnchor(), -Metrics::controlGap),
        leftSide->centerYAnchor().constraint(_band->centerYAnchor()),
        whosTalking->leadingAnchor().constraint(root->leadingAnchor(), Metrics::margin),
    });
    _stillCallControls = StillCallControls::create(_callControlContainer, _band);
    // Who is talking stands under the band or, while nothing needs the room, up at the top.
    _whosTalkingViewTopConstraint =
        whosTalking->topAnchor().constraint(root->topAnchor(), InMeetingTopViewModel::kWhosTalkingBelowBand);
    // The side panel's tab bar stands at the trailing edge beside the panel, half way down.
    _sidePanelControlsTopConstraint =
        _sidePanelControlContainer->centerYAnchor().constraint(root->centerYAnchor());
    // At the meeting area's edge until it can stand beside the side panel (see `viewDidAppear`).
    auto tabsTrailing = _sidePanelControlContainer->trailingAnchor().constraint(root->trailingAnchor());
    tabsTrailing->setPriority(kit::LayoutPriority(250));
    kit::LayoutConstraint::activate(
        {_whosTalkingViewTopConstraint, _sidePanelControlsTopConstraint, tabsTrailing});
    // The live-stream button stands left of the recording button, which keeps clear of it by the room
    // the button reports (see `updateLiveStreamButton`).
    _liveStreamButtonRightMarginConstraint = _meetingInfo->recordingButton()->leadingAnchor().constraint(
        _liveStreamButton->trailingAnchor(), Metrics::liveStreamRightMargin);
    _liveStreamButtonWidthConstraint = _liveStreamButton->widthAnchor().constraint(0);
    kit::LayoutConstraint::activate({
        _liveStreamButtonRightMarginConstraint,
        _liveStreamButtonWidthConstraint,
        _liveStreamButton->centerYAnchor().constraint(_band->centerYAnchor()),
    });

    // The leave popover hangs under the Leave button.
    _leaveConfirmation = std::make_shared<LeaveMeetingConfirmationDialogViewController>();
    _leaveConfirmation->contextualSibling = _callControlContainer;
    addChild(_leaveConfirmation);
    auto popover = _leaveConfirmation->view();
    popover->setTranslatesAutoresizingMaskIntoConstraints(false);
    popover->setHidden(true);
    root->addSubview(popover);
    auto centred = popover->centerXAnchor().constraint(_callControls->leaveButton()->centerXAnchor());
    centred->setPriority(kit::LayoutPriority(750));
    kit::LayoutConstraint::activate({
        popover->topAnchor().constraint(_band->bottomAnchor(), Metrics::popoverGap),
        centred,
        popover->trailingAnchor().constraintLessThanOrEqual(_resizingPanel->trailingAnchor(),
                                                            -Metrics::popoverGap),
    });
    setView(root);
}

void InMeetingTopViewController::prepare(kit::StoryboardSegue& segue, kit::Responder* sender)
{
    ContainerPassingViewController::prepare(segue, sender);
    prepareNotificationStack(segue, {"MeetingInfo", "CallControl", "Sidebar"});
}

void InMeetingTopViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    auto panel = sidePanelContainer.lock();
    if (panel && !_besideSidePanel) {
        _besideSidePanel = _resizingPanel->trailingAnchor().constraint(panel->leadingAnchor());
        kit::LayoutConstraint::activate(
            {_besideSidePanel,
             _sidePanelControlContainer->trailingAnchor().constraint(panel->leadingAnchor())});
    }
    placeSidePanelControls();
    if (_model)
        _recordingDot->recordOn(_model->isRecording()->value());
}

void InMeetingTopViewController::addOverStage(const std::shared_ptr<kit::View>& view)
{
    this->view()->addSubview(view, kit::WindowOrderingMode::below, _leaveConfirmation->view().get());
}

void InMeetingTopViewController::placeSidePanelControls()
{
    auto controls = sidePanelControls.lock();
    if (!controls || controls->superview() == _sidePanelControlContainer.get())
        return;
    controls->removeFromSuperview();
    _sidePanelControlContainer->addSubview(controls);
    fillTo(controls, _sidePanelControlContainer);
    controls->setHidden(false);
    controls->setAlphaValue(_sidePanelControlContainer->alphaValue());
}

void InMeetingTopViewController::embedNotificationStacks()
{
    // Where the stacks stand under the band's place, whether the band is out or not: information on
    // the left, call controls in the middle, the side bar's on the right, all beside the side panel.
    constexpr kit::CGFloat kGap = 12;
    constexpr kit::CGFloat kInfoTop = 40;
    constexpr kit::CGFloat kSideWidth = 320;
    constexpr kit::CGFloat kCentreWidth = 360;
    auto root = view();
    // Under the side panel's tab bar, which a banner never covers.
    auto makePlace = [this, &root] {
        auto into = std::make_shared<kit::View>();
        into->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(into, kit::WindowOrderingMode::below, _sidePanelControlContainer.get());
        return into;
    };
    auto info = makePlace();
    auto centre = makePlace();
    auto side = makePlace();
    // The side bar's stack rises as high as the controls beside it let it (keepSidebarBannersBelow).
    auto sideAsHighAsItMay = side->topAnchor().constraint(root->topAnchor(), kBandHeight + kGap);
    sideAsHighAsItMay->setPriority(kit::LayoutPriority(250));
    // The outer stacks narrow in a small window rather than reach under the middle one.
    auto fullWidth = [](const std::shared_ptr<kit::View>& stack) {
        auto width = stack->widthAnchor().constraint(kSideWidth);
        width->setPriority(kit::LayoutPriority(500));
        return width;
    };
    kit::LayoutConstraint::activate({
        info->topAnchor().constraint(root->topAnchor(), kBandHeight + kInfoTop),
        info->leadingAnchor().constraint(_resizingPanel->leadingAnchor(), kGap),
        fullWidth(info),
        info->widthAnchor().constraintLessThanOrEqual(kSideWidth),
        info->trailingAnchor().constraintLessThanOrEqual(centre->leadingAnchor(), -kGap),
        centre->topAnchor().constraint(root->topAnchor(), kBandHeight + kGap),
        centre->centerXAnchor().constraint(_resizingPanel->centerXAnchor()),
        centre->widthAnchor().constraint(kCentreWidth),
        sideAsHighAsItMay,
        side->topAnchor().constraintGreaterThanOrEqual(root->topAnchor(), kBandHeight + kGap),
        side->trailingAnchor().constraint(_resizingPanel->trailingAnchor(), -kGap),
        fullWidth(side),
        side->widthAnchor().constraintLessThanOrEqual(kSideWidth),
        side->leadingAnchor().constraintGreaterThanOrEqual(centre->trailingAnchor(), kGap),
    });
    _sidebarBannersArea = side;
    for (const auto& [identifier, into] :
         {std::pair{"MeetingInfo", info}, std::pair{"CallControl", centre}, std::pair{"Sidebar", side}})
        if (auto stack = embedNotificationStack(*this, identifier, into))
            _notificationStacks.push_back(stack);
}

void InMeetingTopViewController::containerSetAndViewDidLoad()
{
    embedNotificationStacks();
    _leaveConfirmation->setContainer(container());
    _callControls->setContainer(container());
    _meetingInfo->setContainer(container());
    _whosTalking->setContainer(container());
    _leftSideControl->setContainer(container());
    _model = std::make_shared<InMeetingTopViewModel>(container());
    _titleLabel->setStringValue(_model->meetingTitle());

    bindVisibility(_updater, _recordingDot,
                   talvo::derive(_model->recordingDotHidden(), [](bool hidden) { return !hidden; }));
    _updater.keepUpToDate({_model->isRecording()},
                          [this] { _recordingDot->recordOn(_model->isRecording()->value()); });
    styleLiveStreamButton();
    bindVisibility(_updater, _liveStreamButton, _model->liveStreamButtonVisible());
    _updater.keepUpToDate({_model->liveStreamButtonVisible()}, [this] { updateLiveStreamButton(); });
    _updater.keepUpToDate({_model->whosTalkingTop()}, [this] {
        const kit::CGFloat top = _model->whosTalkingTop()->value();
        kit::AnimationContext::runAnimationGroup([&](kit::AnimationContext& context) {
            context.setDuration(Metrics::whosTalkingDuration);
            context.setTimingFunction(kit::AnimationTiming::easeInEaseOut);
            _whosTalkingViewTopConstraint->animator().setConstant(top);
        });
    });
    _updater.keepUpToDate({_model->primaryControlsShown(), _model->sidePanelIsOpen()},
                          [this] { updatePrimaryControls(); });
}

void InMeetingTopViewController::keepSidebarBannersBelow(const std::shared_ptr<kit::View>& view)
{
    constexpr kit::CGFloat kGap = 12;
    if (_sidebarBannersArea && view)
        _sidebarBannersArea->topAnchor()
            .constraintGreaterThanOrEqual(view->bottomAnchor(), kGap)
            ->setActive(true);
}

std::vector<std::shared_ptr<kit::View>> InMeetingTopViewController::fadingControls() const
{
    return {_primaryControlsGradient, _band, _callControlContainer};
}

std::vector<std::shared_ptr<kit::View>> InMeetingTopViewController::sidePanelControlViews() const
{
    std::vector<std::shared_ptr<kit::View>> views{_sidePanelControlContainer};
    if (auto controls = sidePanelControls.lock())
        views.push_back(controls);
    return views;
}

void InMeetingTopViewController::updatePrimaryControls()
{
    const bool shown = _model->primaryControlsShown()->value();
    LOG_VERBOSE("Updating primary controls {}", shown ? "true" : "false");
    // A band on its way out still shows its controls: they take clicks until it has slid away.
    if (shown)
        static_cast<PrimaryControlsBand&>(*_band).setTakesClicks(true);
    const kit::CGFloat offset = shown ? 0 : -kBandHeight;
    // The tab bar travels with the band unless the panel beside it is open.
    const kit::CGFloat tabsOffset = _model->sidePanelIsOpen()->value() ? 0 : offset;
    auto self = std::static_pointer_cast<InMeetingTopViewController>(shared_from_this());
    kit::AnimationContext::runAnimationGroup(
        [&](kit::AnimationContext& context) {
            context.setDuration(Metrics::slideDuration);
            context.setTimingFunction(kit::AnimationTiming::easeInEaseOut);
            _bandTop->animator().setConstant(offset);
            _sidePanelControlsTopConstraint->animator().setConstant(tabsOffset);
        },
        foundation::weakCapture(self, [](InMeetingTopViewController& top) {
            if (!top._model->primaryControlsShown()->value())
                static_cast<PrimaryControlsBand&>(*top._band).setTakesClicks(false);
        }));
    if (shown) {
        for (const auto& view : fadingControls())
            view->setAlphaValue(0);
        // Beside an open panel the tab bar stays as it is rather than blink out and back.
        if (!_model->sidePanelIsOpen()->value())
            for (const auto& view : sidePanelControlViews())
                view->setAlphaValue(0);
        foundation::DispatchQueue::main().asyncAfter(
            Metrics::fadeInDelay, foundation::weakCapture(self, [](InMeetingTopViewController& top) {
                top.fadePrimaryControls();
            }));
    } else {
        fadePrimaryControls();
    }
}

void InMeetingTopViewController::fadePrimaryControls()
{
    const kit::CGFloat alpha = _model->primaryControlsShown()->value() ? 1 : 0;
    kit::AnimationContext::runAnimationGroup([&](kit::AnimationContext& context) {
        context.setDuration(Metrics::fadeDuration);
        context.setTimingFunction(kit::AnimationTiming::easeOut);
        for (const auto& view : fadingControls())
            view->animator().setAlphaValue(alpha);
        const kit::CGFloat tabsAlpha = _model->sidePanelIsOpen()->value() ? 1 : alpha;
        for (const auto& view : sidePanelControlViews())
            view->animator().setAlphaValue(tabsAlpha);
    });
}

void InMeetingTopViewController::styleLiveStreamButton()
{
    auto& button = *_liveStreamButton;
    button.cornerRadius = CornerRadius::manual(3);
    button.paddingX = 8;
    button.textLeadingPadding = 0;
    button.enabledProperty->connect(_model->liveStreamButtonEnabled());
    button.tooltipText->connect(_model->liveStreamButtonTooltip());
    kit::ParagraphStyle paragraph;
    paragraph.alignment = kit::TextAlignment::center;
    kit::TextAttributes attributes;
    attributes.font = kit::Font::requiredNamed("ProximaNova-Semibold", 12);
    attributes.foregroundColor = kit::Color::white();
    attributes.paragraphStyle = paragraph;
    attributes.kern = 1;
    const auto title =
        foundation::Text::uppercased(foundation::localized("Live", "Live broadcast persistent icon"));
    button.textAttributed->connect(
        ButtonStateSet<std::optional<kit::AttributedString>>::all(kit::AttributedString(title, attributes)));
    button.accessibilityLabel->connect(std::optional<std::string>(title));
    button.textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    button.backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>{
        Colors::primaryButtonPinkNormal(), Colors::primaryButtonPinkNormal(),
        Colors::primaryButtonPinkHover(), Colors::primaryButtonPinkDown()});
    std::weak_ptr<InMeetingTopViewController> weakSelf =
        std::static_pointer_cast<InMeetingTopViewController>(shared_from_this());
    button.setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->onClickLiveStreamButton();
    });
}

void InMeetingTopViewController::updateLiveStreamButton()
{
    const bool visible = _model->liveStreamButtonVisible()->value();
    const kit::CGFloat extra = visible ? Metrics::liveStreamShownExtra : 0;
    kit::LayoutConstraint::deactivate({_liveStreamButtonWidthConstraint});
    _liveStreamButtonWidthConstraint = visible
                                           ? _liveStreamButton->widthAnchor().constraintGreaterThanOrEqual(0)
                                           : _liveStreamButton->widthAnchor().constraint(0);
    _liveStreamButtonRightMarginConstraint->setConstant(Metrics::liveStreamRightMargin + extra);
    kit::LayoutConstraint::activate({_liveStreamButtonWidthConstraint});
    _model->onLiveStreamButtonResize(_liveStreamButton->fittingSize().width, extra);
}

void InMeetingTopViewController::onClickLiveStreamButton()
{
    if (_model)
        _model->onLiveStreamButtonClick();
}

std::shared_ptr<SimpleButton> InMeetingTopViewController::leaveButton() const
{
    return _callControls->leaveButton();
}

} // namespace app
