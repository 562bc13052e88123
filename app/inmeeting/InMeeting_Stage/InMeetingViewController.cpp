#include "app/inmeeting/InMeeting_Stage/InMeetingViewController.h"

#include "app/inmeeting/InMeeting_Root/SidePanelContent.h"
#include "app/inmeeting/InMeeting_Stage/InMeetingViewModel.h"
#include "app/inmeeting/InMeeting_Stage/MainInmeetingAreaViewController.h"
#include "app/inmeeting/InMeeting_Stage/MainInmeetingAreaViewModel.h"
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/OneParticipantScreens.h"
#include "app/inmeeting/InMeeting_Stage/VideoAndContent/InMeetingFiftyFiftyViewController.h"
#include "app/inmeeting/InMeeting_Top/InMeetingTopViewController.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/JoiningConsent.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/touchbar/TouchBarInMeetingView.h"
#include "app/ui/controls/HypertextLabel.h"
#include "app/ui/controls/JoinWithScreenShareOnlyButton.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/ContainerAware.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "app/video/Video/InMeetingZivuvoFilmstrip.h"
#include "app/video/Video/InMeetingZivuvoMainVideo.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// The storyboards of the children the stage embeds by name.
constexpr std::string_view kContentStoryboard = "InMeetingContentViewController";

constexpr kit::CGFloat kSelfViewAspect = 16.0 / 9.0;
// The data-protection notice is at most this wide, centred at the stage's bottom while joining.
constexpr kit::CGFloat kConsentWidth = 360;
// Half the main window's loading spinner (48 across, at the window's centre) and a gap.
constexpr kit::CGFloat kClearOfTheSpinner = 24 + 12;
// Of the stage's height, the bottom band for the filmstrip and the docked self view.
constexpr kit::CGFloat kBandTopFraction = 0.86;

void fill(const std::shared_ptr<kit::View>& view, const std::shared_ptr<kit::View>& in)
{
    kit::LayoutConstraint::activate({view->topAnchor().constraint(in->topAnchor()),
                                     view->bottomAnchor().constraint(in->bottomAnchor()),
                                     view->leadingAnchor().constraint(in->leadingAnchor()),
                                     view->trailingAnchor().constraint(in->trailingAnchor())});
}

std::shared_ptr<kit::View> makeHost(const std::shared_ptr<kit::View>& in)
{
    auto view = std::make_shared<kit::View>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    in->addSubview(view);
    return view;
}

} // namespace

InMeetingViewController::InMeetingViewController()
{
    static const bool reflected = foundation::reflectClass(
        "InMeetingViewController", foundation::StoredProperties<InMeetingViewController>().add(
                                       "model", &InMeetingViewController::_model));
    (void)reflected;
}
InMeetingViewController::~InMeetingViewController() = default;

void InMeetingViewController::loadView()
{
    auto root = std::make_shared<BackgroundFillView>(kit::Rect{{0, 0}, {1024, 576}});
    root->setBackgroundColor(kit::Color::fromBytes(12, 12, 16));
    _resizingPanel = makeHost(root);
    _possiblyFittedContainer = makeHost(_resizingPanel);
    _mainVideoContainer = makeHost(_possiblyFittedContainer);
    _contentContainer = makeHost(_possiblyFittedContainer);
    _fiftyFiftyContainer = makeHost(_possiblyFittedContainer);
    _filmstripContainer = makeHost(_possiblyFittedContainer);
    _shortVideoFilmstripView = makeHost(_filmstripContainer);
    _longVideoFilmstripView = makeHost(_filmstripContainer);
    _filmstripNoVideoView = makeHost(_filmstripContainer);
    _mainInmeetingAreaContainer = makeHost(_resizingPanel);
    _selfViewContainer = makeHost(_resizingPanel);
    _selfViewContainer->setWantsLayer(true);
    _selfViewContainer->layer()->setBackgroundColor(kit::Color::black());
    _selfViewContainer->layer()->setMasksToBounds(true);
    _joiningLabel = kit::TextField::labelWithString(
        foundation::localized("Joining the meeting…", "Shown on the stage while the meeting is joined"));
    _joiningLabel->setTextColor(kit::Color::white());
    _joiningLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 22));
    _joiningLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    _resizingPanel->addSubview(_joiningLabel);
    _joinWithScreenShareOnlyButton = JoinWithScreenShareOnlyButton::create();
    _joinWithScreenShareOnlyButton->setAccessibilityIdentifier("Join with Screen Share Only");
    _joinWithScreenShareOnlyButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    _resizingPanel->addSubview(_joinWithScreenShareOnlyButton);
    _gdprLabel = HypertextLabel::create();
    _gdprLabel->setAlignment(kit::TextAlignment::center);
    _gdprLabel->setTextColor(kit::Color::white(1, 0.7));
    _gdprLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 11));
    _gdprLabel->setLineBreakMode(kit::LineBreakMode::byWordWrapping);
    _gdprLabel->setMaximumNumberOfLines(0);
    _gdprLabel->setPreferredMaxLayoutWidth(kConsentWidth);
    _gdprLabel->setAccessibilityIdentifier("Joining Consent");
    _gdprLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    _resizingPanel->addSubview(_gdprLabel);
    for (const auto& band : {_shortVideoFilmstripView, _longVideoFilmstripView, _filmstripNoVideoView})
        fill(band, _filmstripContainer);
    fill(_fiftyFiftyContainer, _possiblyFittedContainer);
    fill(_mainInmeetingAreaContainer, _resizingPanel);
    initializeConstraints(root);
    setView(root);
}

void InMeetingViewController::initializeConstraints(const std::shared_ptr<kit::View>& root)
{
    const auto& panel = _resizingPanel;
    const auto& fitted = _possiblyFittedContainer;
    const auto& self = _selfViewContainer;
    _possiblyFittedTrailingToSuperview = fitted->trailingAnchor().constraint(panel->trailingAnchor());
    _videoViewBottomToSuperview = _mainVideoContainer->bottomAnchor().constraint(fitted->bottomAnchor());
    _selfViewBottomToResizingPanelBottom = self->bottomAnchor().constraint(panel->bottomAnchor());
    _selfViewTrailingToResizingPanelTrailing = self->trailingAnchor().constraint(panel->trailingAnchor());
    // The band of the call controls stands over the stage's top edge and the side panel's tab bar over
    // its trailing edge while they show: the received content keeps clear of them then, and takes the
    // room back as they go (see `updateContentRoom`).
    _contentTop = _contentContainer->topAnchor().constraint(fitted->topAnchor(),
                                                            InMeetingTopViewController::kBandHeight);
    _contentTrailing =
        _contentContainer->trailingAnchor().constraint(fitted->trailingAnchor(), -kSidePanelTabBarWidth);
    kit::LayoutConstraint::activate({
        panel->topAnchor().constraint(root->topAnchor()),
        panel->leadingAnchor().constraint(root->leadingAnchor()),
        panel->bottomAnchor().constraint(root->bottomAnchor()),
        fitted->topAnchor().constraint(panel->topAnchor()),
        fitted->leadingAnchor().constraint(panel->leadingAnchor()),
        fitted->bottomAnchor().constraint(panel->bottomAnchor()),
        _possiblyFittedTrailingToSuperview,
        _mainVideoContainer->topAnchor().constraint(fitted->topAnchor()),
        _mainVideoContainer->leadingAnchor().constraint(fitted->leadingAnchor()),
        _mainVideoContainer->trailingAnchor().constraint(fitted->trailingAnchor()),
        _contentTop,
        _contentContainer->leadingAnchor().constraint(fitted->leadingAnchor()),
        _contentTrailing,
        _contentContainer->bottomAnchor().constraint(_filmstripContainer->topAnchor()),
        _filmstripContainer->leadingAnchor().constraint(fitted->leadingAnchor()),
        _filmstripContainer->trailingAnchor().constraint(fitted->trailingAnchor()),
        _filmstripContainer->bottomAnchor().constraint(fitted->bottomAnchor()),
        // The main window's loading spinner turns in the middle meanwhile: the sentence stands above it,
        // the offer below.
        _joiningLabel->centerXAnchor().constraint(panel->centerXAnchor()),
        _joiningLabel->bottomAnchor().constraint(panel->centerYAnchor(), -kClearOfTheSpinner),
        _joinWithScreenShareOnlyButton->centerXAnchor().constraint(panel->centerXAnchor()),
        _joinWithScreenShareOnlyButton->topAnchor().constraint(panel->centerYAnchor(), kClearOfTheSpinner),
        _joinWithScreenShareOnlyButton->heightAnchor().constraint(36),
        _gdprLabel->centerXAnchor().constraint(panel->centerXAnchor()),
        _gdprLabel->widthAnchor().constraintLessThanOrEqual(kConsentWidth),
        _gdprLabel->widthAnchor().constraintLessThanOrEqual(panel->widthAnchor(), 1, -32),
        _gdprLabel->bottomAnchor().constraint(panel->bottomAnchor(), -16),
        // The self view keeps the camera's shape and never grows past the stage.
        self->widthAnchor().constraintLessThanOrEqual(panel->widthAnchor()),
    });
    auto aspect = self->widthAnchor().constraint(self->heightAnchor(), kSelfViewAspect);
    aspect->setPriority(kit::LayoutPriority(750));
    aspect->setActive(true);

    _possiblyFittedTrailingToSidePanel = nullptr; // made once the side panel is known
    _videoViewBottomToFilmstrip =
        _mainVideoContainer->bottomAnchor().constraint(_filmstripContainer->topAnchor());
    _filmstripHeightFourteenPercent = kit::LayoutConstraint::make(
        _filmstripContainer, kit::LayoutAttribute::top, kit::LayoutRelation::equal, root,
        kit::LayoutAttribute::bottom, kBandTopFraction, 0);
    _filmstripHeightZero = _filmstripContainer->heightAnchor().constraint(0);
    _selfViewHeightFourteenPercent =
        kit::LayoutConstraint::make(self, kit::LayoutAttribute::top, kit::LayoutRelation::equal, root,
                                    kit::LayoutAttribute::bottom, kBandTopFraction, 0);
    _selfViewHeightToFullViewHeight = self->heightAnchor().constraint(root->heightAnchor());
    _selfViewLeadingToResizingPanelLeading = self->leadingAnchor().constraint(panel->leadingAnchor());
    _staticSelfViewHeight = self->heightAnchor().constraint(StaticSelfViewHeight);
    _selfViewHorizontalCenter = self->centerXAnchor().constraint(root->centerXAnchor(), -8);
    _selfViewVerticalCenter = self->centerYAnchor().constraint(root->centerYAnchor(), -16);
    _selfViewHeightFourteenPercent->setActive(true);

    // While joining the self view covers the whole stage, so it also reaches the leading edge.
    _fullScreenSelfViewConstraints = {_selfViewHeightToFullViewHeight, _selfViewBottomToResizingPanelBottom,
                                      _selfViewTrailingToResizingPanelTrailing,
                                      _selfViewLeadingToResizingPanelLeading};
    // In the corner the self view keeps a margin from the stage's edges, as a tile does.
    _selfViewBottomInCorner = self->bottomAnchor().constraint(panel->bottomAnchor(), -kSelfViewCornerMargin);
    _selfViewTrailingInCorner =
        self->trailingAnchor().constraint(panel->trailingAnchor(), -kSelfViewCornerMargin);
    _animatingToBottomRightSelfViewConstraints = {_staticSelfViewHeight, _selfViewBottomInCorner,
                                                  _selfViewTrailingInCorner};
    _animatingToCenterSelfViewConstraints = {_staticSelfViewHeight, _selfViewHorizontalCenter,
                                             _selfViewVerticalCenter};
    _bottomRightSelfViewConstraints = {_selfViewHeightFourteenPercent, _selfViewBottomInCorner,
                                       _selfViewTrailingInCorner};

    // Until the stage appears beside the side panel it spans the whole view.
    _temporaryResizingPanelConstraint = panel->trailingAnchor().constraint(root->trailingAnchor());
    _temporaryResizingPanelConstraint->setActive(true);
}

void InMeetingViewController::containerSetAndViewDidLoad()
{
    _model = InMeetingViewModel::create(container());
    _controlsShown = container()->resolveRequired<PrimaryControlUIManagerProtocol>()->controlsShown();
    _sidePanelOpen = container()->resolveRequired<SidePanelUIManagerProtocol>()->isSidePanelOpen();
    updateContentRoom(false);
    _updater.keepUpToDate({_controlsShown, _sidePanelOpen}, [this] { updateContentRoom(true); });
    addAppropriateVideoViews();
    configureGDPRLabel();
    embedSelfView();
    registerForModelCallbacks();
    std::weak_ptr<InMeetingViewModel> weakModel = _model;
    _gdprLabel->events().hypertextSelected.subscribe(_gdprLifetime, [weakModel](int index) {
        if (auto model = weakModel.lock())
            model->handleGDPR(index);
    });
    _joinWithScreenShareOnlyButton->setAction([weakModel](kit::Control&) {
        if (auto model = weakModel.lock())
            model->joinWithScreenShareOnly();
    });
}

void InMeetingViewController::updateContentRoom(bool animated)
{
    const bool controlsShown = _controlsShown && _controlsShown->value();
    const bool panelOpen = _sidePanelOpen && _sidePanelOpen->value();
    const kit::CGFloat top = controlsShown ? InMeetingTopViewController::kBandHeight : 0;
    const kit::CGFloat trailing = controlsShown || panelOpen ? -kSidePanelTabBarWidth : 0;
    if (_contentTop->constant() == top && _contentTrailing->constant() == trailing)
        return;
    // With the band's slide, so the content's edge follows the controls' edge.
    kit::AnimationContext::runAnimationGroup([&](kit::AnimationContext& context) {
        context.setDuration(animated ? kContentRoomSeconds : 0);
        context.setTimingFunction(kit::AnimationTiming::easeInEaseOut);
        _contentTop->animator().setConstant(top);
        _contentTrailing->animator().setConstant(trailing);
    });
}

void InMeetingViewController::configureGDPRLabel()
{
    _gdprLabel->config->connect(HypertextLabelConfig(joiningConsentNotice()));
}

void InMeetingViewController::embed(const std::shared_ptr<kit::ViewController>& child,
                                    const std::shared_ptr<kit::View>& into)
{
    if (auto* aware = dynamic_cast<ContainerAware*>(child.get()))
        aware->setContainer(container());
    addChild(child);
    auto childView = child->view();
    childView->setTranslatesAutoresizingMaskIntoConstraints(false);
    into->addSubview(childView);
    fill(childView, into);
}

void InMeetingViewController::addAppropriateVideoViews()
{
    const bool tiled = _model->useZivuvoViews();
    auto video = [tiled]() -> std::shared_ptr<kit::ViewController> {
        if (tiled)
            return std::make_shared<InMeetingZivuvoMainVideoViewController>();
        return std::make_shared<InMeetingBasicVideoViewController>();
    };
    _mainVideo = video();
    embed(_mainVideo, _mainVideoContainer);
    if (tiled) {
        const std::string filmstrip(InMeetingZivuvoFilmstripViewController::StoryboardName);
        embed(kit::Storyboard::named(filmstrip)->instantiateInitialControllerAs<kit::ViewController>(),
              _longVideoFilmstripView);
    } else {
        auto filmstrip = std::make_shared<InMeetingBasicVideoViewController>();
        filmstrip->setFilmstrip(true);
        embed(filmstrip, _longVideoFilmstripView);
    }
    const std::string fiftyFifty(InMeetingFiftyFiftyViewController::StoryboardName);
    embed(kit::Storyboard::named(fiftyFifty)->instantiateInitialControllerAs<kit::ViewController>(),
          _fiftyFiftyContainer);
    embed(video(), _shortVideoFilmstripView);
    const std::string content(kContentStoryboard);
    embed(kit::Storyboard::named(content)->instantiateInitialControllerAs<kit::ViewController>(),
          _contentContainer);

    // The band's own no-video screen, in a small print that fits the band.
    _filmstripNoVideoViewController =
        kit::Storyboard::named(std::string(NoVideoScreenViewController::StoryboardName))
            ->instantiateInitialControllerAs<NoVideoScreenViewController>();
    embed(_filmstripNoVideoViewController, _filmstripNoVideoView);
    if (const auto& text = _filmstripNoVideoViewController->textField()) {
        text->setFont(kit::Font::systemFont(12));
        text->setPreferredMaxLayoutWidth(106);
    }

    // The video-absence screens over the video.
    auto absence = std::make_shared<MainInmeetingAreaViewController>();
    embed(absence, _mainInmeetingAreaContainer);
    // Hidden with its screen, so the video under it takes the pointer.
    _updater.keepUpToDate({absence->model()->mainInMeetingAreaHidden()}, [this, model = absence->model()] {
        _mainInmeetingAreaContainer->setHidden(model->mainInMeetingAreaHidden()->value());
    });
}

void InMeetingViewController::embedSelfView()
{
    _meetingSelfView = kit::Storyboard::named(std::string(UniversalSelfViewController::StoryboardName))
                           ->instantiateInitialControllerAs<UniversalSelfViewController>();
    _meetingSelfView->setMeetingType(MeetingType::InMeetingMini);
    _meetingSelfView->transitioningState()->connect(_model->inMeetingTransitionAnimationState());
    embed(_meetingSelfView, _selfViewContainer);
}

void InMeetingViewController::registerForModelCallbacks()
{
    _updater.keepUpToDate({_model->areas()}, [this] { updateAreas(); });
    _updater.keepUpToDate({_model->inMeetingTransitionAnimationState()},
                          [this] { performAppropriateTransition(); });
    _updater.keepUpToDate({_model->showJoiningLabel()},
                          [this] { _joiningLabel->setHidden(!_model->showJoiningLabel()->value()); });
    _updater.keepUpToDate({_model->showGDPRLabel()},
                          [this] { _gdprLabel->setHidden(!_model->showGDPRLabel()->value()); });
    bindVisibility(_updater, _joinWithScreenShareOnlyButton,
                   _model->joinWithScreenShareOnlyContainerIsVisible());
    bindVisibility(_updater, _selfViewContainer, _model->selfViewShown());
    _updater.keepUpToDate({_model->selfViewShown(), _model->inMeetingTransitionAnimationState()},
                          [this] { updateTileRoom(); });
}

void InMeetingViewController::updateTileRoom()
{
    auto tiled = std::dynamic_pointer_cast<InMeetingZivuvoMainVideoViewController>(_mainVideo);
    if (!tiled)
        return;
    // The tiles keep clear of what stands over the main video: the self view once it rests in (or
    // heads for) its corner, and the side panel's tab bar at the trailing edge.
    using State = InmeetingTransitionAnimationStates;
    const auto state = _model->inMeetingTransitionAnimationState()->value();
    const bool docked = _model->selfViewShown()->value() &&
                        (state == State::done || state == State::transitioningToBottomRight);
    tiled->setTileRoom({.selfViewBand = docked ? 1 - kBandTopFraction : 0,
                        .selfViewAspect = kSelfViewAspect,
                        .trailingStrip = kSidePanelTabBarWidth});
}

void InMeetingViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    if (_resizingPanelToSidePanel)
        return;
    auto panel = sidePanelContainer.lock();
    if (!panel)
        return;
    // From now on the stage ends where the side panel begins, so its content reflows beside it.
    _temporaryResizingPanelConstraint->setActive(false);
    _resizingPanelToSidePanel = _resizingPanel->trailingAnchor().constraint(panel->leadingAnchor());
    _resizingPanelToSidePanel->setActive(true);
    _possiblyFittedTrailingToSidePanel =
        _possiblyFittedContainer->trailingAnchor().constraint(panel->leadingAnchor(), 20);
    _possiblyFittedTrailingToSidePanel->setPriority(kit::LayoutPriority(499));
    _appearedUpdater.keepUpToDate({_model->fitVideoToView()}, [this] { updateFitVideoToView(); });
}

void InMeetingViewController::updateFitVideoToView()
{
    if (!_possiblyFittedTrailingToSidePanel)
        return;
    const bool fit = _model->fitVideoToView()->value();
    _possiblyFittedTrailingToSuperview->setActive(!fit);
    _possiblyFittedTrailingToSidePanel->setActive(fit);
}

void InMeetingViewController::updateAreas()
{
    const auto& areas = _model->areas()->value();
    _mainVideoContainer->setHidden(!areas.showLargeVideo);
    _contentContainer->setHidden(!areas.showLargeContent);
    _shortVideoFilmstripView->setHidden(!areas.showShortFilmstripVideo);
    _longVideoFilmstripView->setHidden(!areas.showLongFilmstripVideo);
    _filmstripNoVideoView->setHidden(!areas.showFilmstripNoVideo);
    _fiftyFiftyContainer->setHidden(!areas.showFiftyFiftyContentAndVideo);
    _filmstripContainer->setHidden(!areas.showFilmstrip);
    // Of each pair only one holds.
    _videoViewBottomToSuperview->setActive(false);
    _videoViewBottomToFilmstrip->setActive(false);
    (areas.videoAndFilmstripOverlap ? _videoViewBottomToSuperview : _videoViewBottomToFilmstrip)
        ->setActive(true);
    _filmstripHeightZero->setActive(false);
    _filmstripHeightFourteenPercent->setActive(false);
    (areas.showFilmstrip ? _filmstripHeightFourteenPercent : _filmstripHeightZero)->setActive(true);
}

void InMeetingViewController::switchSelfViewConstraints(const Constraints& group)
{
    // Everything of the four groups that the target lacks goes first, so two sets never hold at once.
    for (const auto* other : {&_fullScreenSelfViewConstraints, &_animatingToBottomRightSelfViewConstraints,
                              &_animatingToCenterSelfViewConstraints, &_bottomRightSelfViewConstraints})
        for (const auto& constraint : *other)
            if (std::find(group.begin(), group.end(), constraint) == group.end())
                constraint->setActive(false);
    for (const auto& constraint : group)
        constraint->setActive(true);
}

void InMeetingViewController::animateSelfView(const Constraints& group, kit::CGFloat toHeight, double seconds,
                                              bool hideAtEnd)
{
    const kit::CGFloat stageHeight = view()->frame().height();
    std::weak_ptr<InMeetingViewController> weakSelf =
        std::static_pointer_cast<InMeetingViewController>(shared_from_this());
    kit::AnimationContext::runAnimationGroup(
        [&](kit::AnimationContext& context) {
            context.setDuration(seconds);
            switchSelfViewConstraints(group);
            _staticSelfViewHeight->setConstant(stageHeight);
            _staticSelfViewHeight->animator().setConstant(toHeight);
        },
        [weakSelf, hideAtEnd] {
            auto self = weakSelf.lock();
            if (!self)
                return;
            self->_model->transitionComplete();
            // Moved to the centre, the self view gives way to the waiting screen's own. It comes back
            // as the model decides (someone joins, the moderator arrives): the binding only reacts to
            // changes, and the model may have wanted it shown all along.
            if (hideAtEnd)
                self->_selfViewContainer->setHidden(!self->_model->selfViewShown()->value());
        });
}

void InMeetingViewController::performAppropriateTransition()
{
    using State = InmeetingTransitionAnimationStates;
    switch (_model->inMeetingTransitionAnimationState()->value()) {
    case State::fullScreenSelfView:
        LOG_DEBUG("Transitioning self view to full screen");
        switchSelfViewConstraints(_fullScreenSelfViewConstraints);
        break;
    case State::transitioningToBottomRight:
        LOG_DEBUG("Transitioning self view to bottom right");
        animateSelfView(_animatingToBottomRightSelfViewConstraints,
                        view()->frame().height() * (1 - kBandTopFraction), kToBottomRightSeconds, false);
        break;
    case State::transitioningToCenter:
        LOG_DEBUG("Transitioning self view to center");
        animateSelfView(_animatingToCenterSelfViewConstraints, kCenteredSelfViewHeight, kToCenterSeconds,
                        true);
        break;
    case State::done:
        LOG_DEBUG("Locking self view to bottom right");
        switchSelfViewConstraints(_bottomRightSelfViewConstraints);
        break;
    }
}

void InMeetingViewController::viewDidLayout()
{
    ContainerPassingViewController::viewDidLayout();
    calculateLayoutControlsYOffset();
}

std::shared_ptr<kit::TouchBar> InMeetingViewController::makeTouchBar()
{
    if (!container()) {
        LOG_ERROR(
            "InMeetingViewController: the Touch Bar was asked for before the meeting container was set");
        return nullptr;
    }
    return TouchBarInMeetingView::create(container());
}

void InMeetingViewController::calculateLayoutControlsYOffset()
{
    if (!_model || !_mainVideo || !_mainVideo->isViewLoaded())
        return;
    // The layout control sits 14 % down the main video, which stands centred in its container.
    const kit::CGFloat containerHeight = _possiblyFittedContainer->frame().height();
    const kit::CGFloat videoHeight = _mainVideo->view()->frame().height();
    const double offset = (containerHeight - videoHeight) * 0.5 + videoHeight * (1 - kBandTopFraction);
    if (std::abs(offset - _lastLayoutControlsYOffset) < 0.5)
        return;
    _lastLayoutControlsYOffset = offset;
    _model->updateLayoutControlsYOffSet(offset);
}

} // namespace app
