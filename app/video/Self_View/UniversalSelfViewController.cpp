/*
 * Builds and drives the self view: camera picture, still image, mute overlays, audio button and
 * network icon. loadView creates the view tree and its constraints without a model, then
 * containerSetAndViewDidLoad creates the model for the meeting type and binds its properties to
 * those views. From then on control comes from the model, as updater callbacks set visibility,
 * sizes, text and animations. Clicks on the audio button go back to the model, whose changed mute
 * state returns through the same bindings.
 */
#include "app/video/Self_View/UniversalSelfViewController.h"

#include "app/devices/AnimatedMic/SelfViewAnimatedMicViews.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/video/Self_View/LocalViewController.h"
#include "app/video/Self_View/SelfViewAnimatedNetworkLevelView.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/View.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layers/MotionProperty.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

#include <cassert>

namespace app {

namespace {
namespace Metrics {
constexpr kit::CGFloat kWidth = 240;
constexpr kit::CGFloat kHeight = 135;
// Distance of the audio button from the leading and bottom edges, and of the network icon from the
// trailing and top edges.
constexpr kit::CGFloat kInset = 8;
constexpr kit::CGFloat kNetworkSize = 18;
constexpr kit::CGFloat kAudioButton = 32;
constexpr kit::CGFloat kAudioButtonMinimized = 24;
constexpr kit::CGFloat kTextGap = 6;
} // namespace Metrics

// Auto-resizing translation is off because these views are placed by constraints, and they are
// layer-backed because layers carry the tints and the still image.
std::shared_ptr<kit::View> layerView()
{
    auto view = std::make_shared<kit::View>(kit::Rect::zero());
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->setWantsLayer(true);
    return view;
}

std::shared_ptr<kit::ImageView> imageView()
{
    auto view = std::make_shared<kit::ImageView>(kit::Rect::zero());
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->setImageScaling(kit::ImageScaling::scaleProportionallyUpOrDown);
    view->setWantsLayer(true);
    return view;
}
} // namespace

void UniversalSelfViewController::loadView()
{
    static const bool reflected = foundation::reflectClass(
        "UniversalSelfViewController", foundation::StoredProperties<UniversalSelfViewController>().add(
                                           "model", &UniversalSelfViewController::_model));
    (void)reflected;
    // A 16:9 starting frame, 240 by 135. The black background shows wherever no picture covers it,
    // and clipping to bounds cuts off an aspect-filled image that overflows.
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {Metrics::kWidth, Metrics::kHeight}});
    root->setWantsLayer(true);
    root->layer()->setBackgroundColor(kit::Color::black());
    root->layer()->setMasksToBounds(true);
    root->setAccessibilityIdentifier("selfView");

    _noVideoStillView = layerView();
    _videoContainerView = layerView();
    _overlayView = layerView();
    _videoMutedFrostedOverlayView = layerView();
    _videoMutedFrostedOverlayView->layer()->setBackgroundColor(kit::Color(1, 1, 1, 0.35));
    _videoMutedContainer = layerView();
    _videoMutedImageView = imageView();
    _videoMutedField = kit::TextField::labelWithString("");
    _videoMutedField->setTranslatesAutoresizingMaskIntoConstraints(false);
    _videoMutedField->setTextColor(kit::Color::white());
    _videoMutedField->setAlignment(kit::TextAlignment::center);
    _videoMutedField->setLineBreakMode(kit::LineBreakMode::byWordWrapping);
    _audioButton = SelfViewIndicatingAudioCallControlButton::create();
    _audioButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    _audioButton->setAccessibilityIdentifier("selfViewAudioButton");
    _networkIndicator = SelfViewAnimatedNetworkLevelView::create();
    _networkIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    _networkIndicator->setAccessibilityIdentifier("selfViewNetworkIndicator");

    // Later subviews draw over earlier ones, so this order is the stacking: still image at the
    // back, then camera, tint and frosted overlay. The muted icon and text, the audio button and
    // the network icon are added afterwards so that no overlay covers them.
    for (const auto& layer :
         {_noVideoStillView, _videoContainerView, _overlayView, _videoMutedFrostedOverlayView})
        root->addSubview(layer);
    root->addSubview(_videoMutedContainer);
    _videoMutedContainer->addSubview(_videoMutedImageView);
    _videoMutedContainer->addSubview(_videoMutedField);
    root->addSubview(_audioButton);
    root->addSubview(_networkIndicator);

    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints;
    for (const auto& layer : {_noVideoStillView, _videoContainerView, _overlayView,
                              _videoMutedFrostedOverlayView, _videoMutedContainer}) {
        auto fill = constrainTo(layer, root);
        constraints.insert(constraints.end(), fill.begin(), fill.end());
    }
    // Starting value only; the model's videoMutedImageSize replaces the constant later. The height
    // is tied to the width below, so changing this one constraint keeps the icon square.
    _videoMutedImageWidth = _videoMutedImageView->widthAnchor().constraint(16);
    // Despite its name this ties the vertical centres together. At 0 the icon sits in the exact
    // middle, and a negative constant moves it up.
    _videoOffIconBottomConstraint =
        _videoMutedImageView->centerYAnchor().constraint(_videoMutedContainer->centerYAnchor(), 0);
    _audioButtonWidthConstraint = _audioButton->widthAnchor().constraint(Metrics::kAudioButton);
    _audioButtonHeightConstraint = _audioButton->heightAnchor().constraint(Metrics::kAudioButton);
    // The text hangs below the icon and wraps at nine tenths of the container's width, so a 240
    // point wide view gives it up to 216 points.
    constraints.insert(
        constraints.end(),
        {
            _videoMutedImageWidth,
            _videoMutedImageView->heightAnchor().constraint(_videoMutedImageView->widthAnchor()),
            _videoMutedImageView->centerXAnchor().constraint(_videoMutedContainer->centerXAnchor()),
            _videoOffIconBottomConstraint,
            _videoMutedField->topAnchor().constraint(_videoMutedImageView->bottomAnchor(), Metrics::kTextGap),
            _videoMutedField->centerXAnchor().constraint(_videoMutedContainer->centerXAnchor()),
            _videoMutedField->widthAnchor().constraintLessThanOrEqual(_videoMutedContainer->widthAnchor(),
                                                                      0.9),
            _audioButtonWidthConstraint,
            _audioButtonHeightConstraint,
            _audioButton->leadingAnchor().constraint(root->leadingAnchor(), Metrics::kInset),
            _audioButton->bottomAnchor().constraint(root->bottomAnchor(), -Metrics::kInset),
            _networkIndicator->trailingAnchor().constraint(root->trailingAnchor(), -Metrics::kInset),
            _networkIndicator->topAnchor().constraint(root->topAnchor(), Metrics::kInset),
            _networkIndicator->widthAnchor().constraint(Metrics::kNetworkSize),
            _networkIndicator->heightAnchor().constraint(Metrics::kNetworkSize),
        });
    // Activation comes after all the addSubview calls because a constraint between two views needs
    // them to share an ancestor.
    kit::LayoutConstraint::activate(constraints);
    setView(root);
}

void UniversalSelfViewController::containerSetAndViewDidLoad()
{
    // The meeting type has to be set before the container arrives. The assert stops builds that
    // have asserts enabled; with them compiled out, a missing type falls back to InMeetingMini on
    // the next lines.
    assert(_meetingType && "a self view's host sets its meeting type first");
    auto& container = *this->container();
    _model = UniversalSelfViewModel::create(container, _meetingType.value_or(MeetingType::InMeetingMini));
    // The model's inputs listen to this controller's own properties, so a value set on the
    // controller reaches the model and everything derived from it.
    _model->screenShareMinimized()->connect(
        std::shared_ptr<const talvo::Property<bool>>(_screenShareMinimized));
    _model->transitioningState()->connect(
        std::shared_ptr<const talvo::Property<InmeetingTransitionAnimationStates>>(_transitioningState));

    // The live camera fills the video container.
    _localView = std::make_shared<LocalViewController>(
        container.resolveRequired<clientcore::VideoViewManagerWrapperProtocol>());
    // The controller is made a child before its view is used, so that it belongs to the controller
    // hierarchy by the time its view joins the view hierarchy.
    addChild(_localView);
    _videoContainerView->addSubview(_localView->view());
    _localView->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    fillTo(_localView->view(), _videoContainerView);

    // Created before the bindings below, since updateStillImage uses it without a null check.
    _noVideoStillSublayer = kit::Layer::make();
    _noVideoStillSublayer->setContentsGravity(kit::ContentsGravity::resizeAspectFill);
    // Left inactive here. The videoMutedTextZeroHeight binding switches it on to collapse the
    // label and off to give it back its natural height.
    _videoMutedTextZeroHeightConstraint = _videoMutedField->heightAnchor().constraint(0);

    const auto& m = *_model;
    _audioButton->setWantsLayer(true);
    // The button's secondary state means muted by the user, and its tertiary state means muted
    // remotely.
    _audioButton->inSecondaryState->connect(m.audioLocalMuted);
    _audioButton->inTertiaryState->connect(m.audioRemoteMuted);
    _audioButton->enabledProperty->connect(m.audioEnabled);
    const auto& mic = _audioButton->animatedMicView();
    // The microphone drawing inside the button has its own enabled and pseudo-disabled inputs, so
    // both it and the button are connected to the same sources to stay alike.
    mic->pseudoDisabled->connect(m.audioButtonPseudoDisabled);
    _audioButton->pseudoDisabled->connect(m.audioButtonPseudoDisabled);
    mic->enabled->connect(m.audioEnabled);
    mic->levelEnabled->connect(m.audioLevelEnabled);
    _audioButton->level->connect(m.audioLevel);
    _audioButton->minimized->connect(m.screenShareMinimized());
    // The label names what a click will do, not the present state: while locally muted it reads
    // "Unmute Audio".
    _audioButton->accessibilityLabel->connect(talvo::derive(m.audioLocalMuted, [](bool muted) {
        return std::optional<std::string>(muted ? foundation::localized("Unmute Audio")
                                                : foundation::localized("Mute Audio"));
    }));
    // The controller holds the button and the button holds this action, so capturing a strong
    // pointer would form a cycle that frees neither.
    std::weak_ptr<UniversalSelfViewController> weak =
        std::static_pointer_cast<UniversalSelfViewController>(shared_from_this());
    _audioButton->setAction([weak](kit::Control&) {
        if (auto strong = weak.lock())
            strong->audioClicked();
    });

    _networkIndicator->setWantsLayer(true);
    addShadow(*_networkIndicator, kit::Color::black(), 4, {0, 2});
    _networkIndicator->networkLevel->connect(m.networkLevel);
    _networkIndicator->networkLost->connect(m.networkLost);

    _updater.keepUpToDate({m.selfViewStill}, [this] { updateStillImage(); });
    _updater.keepUpToDate({m.showNetworkIndicator},
                          [this] { _networkIndicator->setHidden(!_model->showNetworkIndicator->value()); });
    _updater.keepUpToDate({m.showAudioIndicator},
                          [this] { _audioButton->setHidden(!_model->showAudioIndicator->value()); });
    // Either kind of mute change refreshes the tint and replays the bounce, although the tint
    // itself depends on the local mute alone.
    _updater.keepUpToDate({m.audioLocalMuted, m.audioRemoteMuted}, [this] { updateOverlayTintAndBounce(); });
    _updater.keepUpToDate({m.audioButtonAlpha},
                          [this] { _audioButton->setAlphaValue(_model->audioButtonAlpha->value()); });
    _updater.keepUpToDate({m.videoHidden},
                          [this] { _videoContainerView->setHidden(_model->videoHidden->value()); });
    _updater.keepUpToDate({m.stillHidden},
                          [this] { _noVideoStillView->setHidden(_model->stillHidden->value()); });
    _updater.keepUpToDate({m.audioRemoteMuted, m.videoRemoteMuted, m.videoMutedImage, m.videoMutedText,
                           m.videoMutedTooltip, m.videoMutedFrostedOverlayHidden, m.videoLocalMuted},
                          [this] { updateMutedImageAndText(); });
    _updater.keepUpToDate({m.videoMutedTextHidden},
                          [this] { _videoMutedField->setHidden(_model->videoMutedTextHidden->value()); });
    _updater.keepUpToDate({m.videoMutedFontSize}, [this] {
        _videoMutedField->setFont(kit::Font::requiredNamed(UniversalSelfViewModel::kVideoMutedFont,
                                                           _model->videoMutedFontSize->value()));
    });
    _updater.keepUpToDate({m.videoMutedImageSize}, [this] {
        _videoMutedImageWidth->setConstant(_model->videoMutedImageSize->value());
    });
    // The offset lifts the icon above the centre so that icon and text sit together in the middle.
    _updater.keepUpToDate({m.videoOffBottomConstraint}, [this] {
        _videoOffIconBottomConstraint->setConstant(-_model->videoOffBottomConstraint->value());
    });
    // This binding and the next animate only opacity and layer scale. The hidden flag, the font
    // size and the width constraint are driven by separate model properties.
    _updater.keepUpToDate({m.animateVideoMutedTextHidden}, [this] { animateTextFade(); });
    _updater.keepUpToDate({m.animateVideoMutedImageSize}, [this] { animateIconShrink(); });
    _updater.keepUpToDate({m.videoMutedTextZeroHeight}, [this] {
        _videoMutedTextZeroHeightConstraint->setActive(_model->videoMutedTextZeroHeight->value());
    });
    _updater.keepUpToDate({m.videoMutedContainerHidden}, [this] {
        _videoMutedContainer->setHidden(_model->videoMutedContainerHidden->value());
    });
}

// A plain sublayer does not follow Auto Layout, so its frame is copied again after each layout
// pass. Layout can run before the container is set, when the sublayer is still null, hence the
// check.
void UniversalSelfViewController::viewDidLayout()
{
    // The still image covers its view at every size.
    if (_noVideoStillSublayer && _noVideoStillView->layer())
        _noVideoStillSublayer->setFrame(_noVideoStillView->layer()->bounds());
}

void UniversalSelfViewController::audioClicked()
{
    // The button exists from loadView on, but the model only once the container is set.
    if (_model)
        _model->toggleAudioMuted();
}

void UniversalSelfViewController::updateStillImage()
{
    const auto& layer = _noVideoStillView->layer();
    if (!layer)
        return;
    _noVideoStillSublayer->setFrame(layer->bounds());
    // This runs for each new still, so the sublayer is added only if it is not already in place;
    // later calls just swap the contents.
    if (_noVideoStillSublayer->superlayer() != layer)
        layer->addSublayer(_noVideoStillSublayer);
    _noVideoStillSublayer->setContents(_model->selfViewStill->value());
}

void UniversalSelfViewController::updateOverlayTintAndBounce()
{
    // A white level of 0 is black, so this darkens the picture: 25 percent opacity while locally
    // muted, 18 percent otherwise.
    if (const auto& layer = _overlayView->layer())
        layer->setBackgroundColor(kit::Color::white(0, _model->audioLocalMuted->value() ? 0.25 : 0.18));
    const auto& layer = _audioButton->layer();
    if (!layer)
        return;
    // Clears a bounce still in progress so that quick toggles restart it instead of stacking.
    kit::MotionAnimator::shared().removeAllAnimations(layer.get());
    // Scaling happens around the anchor point. Without centring it, the button would appear to
    // shift sideways as it grows.
    centerAnchorPoint(*layer);
    // Springs from 90 percent to full size, so a 32 point button starts out drawn at 28.8 points.
    // Only the layer's scale changes, and the size constraints stay as they are.
    auto bounce = kit::MotionSpringAnimation::make(kit::MotionProperty::layerScaleXY());
    bounce->setFromValue(kit::Size{0.9, 0.9});
    bounce->setToValue(kit::Size{1, 1});
    bounce->springSpeed = 20;
    bounce->springBounciness = 20;
    kit::MotionAnimator::shared().add(layer, bounce, "scale");
}

// Sets both sides to the same length to keep the button square. The constraints come from
// loadView, so the view must be loaded first.
void UniversalSelfViewController::setAudioButtonSize(double side)
{
    _audioButtonWidthConstraint->setConstant(side);
    _audioButtonHeightConstraint->setConstant(side);
}

void UniversalSelfViewController::updateMutedImageAndText()
{
    const auto& m = *_model;
    _videoMutedFrostedOverlayView->setHidden(m.videoMutedFrostedOverlayHidden->value());
    _videoMutedImageView->setImage(kit::Image::named(m.videoMutedImage->value()));
    // The overlay and icon above are set for every meeting type; the rest depends on the type. The
    // widget keeps its audio button size and text untouched, the mini view adapts to a minimised
    // screen share, and other types get the text and the full-size button.
    switch (m.meetingType()) {
    case MeetingType::InMeetingWidget:
        break;
    case MeetingType::InMeetingMini:
        _videoMutedField->setStringValue(m.videoMutedText->value());
        // An absent tooltip becomes an empty string, which replaces the text of an earlier state.
        view()->setToolTip(m.videoMutedTooltip->value().value_or(""));
        // Minimised, the button shrinks from 32 to 24 points and the text is hidden, leaving the
        // icon alone. Leaving that state restores both.
        if (m.screenShareMinimized()->value()) {
            setAudioButtonSize(Metrics::kAudioButtonMinimized);
            _videoMutedField->setHidden(true);
            _networkIndicator->setHidden(!m.showNetworkIndicator->value());
        } else {
            setAudioButtonSize(Metrics::kAudioButton);
            _videoMutedField->setHidden(false);
        }
        break;
    default:
        setAudioButtonSize(Metrics::kAudioButton);
        _videoMutedField->setStringValue(m.videoMutedText->value());
        break;
    }
}

// The fade starts from full opacity each time, not from the current one. True runs from 1 to 0
// over half a second; false runs from 1 to 1, which puts a faded label straight back to full
// opacity.
void UniversalSelfViewController::animateTextFade()
{
    auto fade = kit::MotionBasicAnimation::make(kit::MotionProperty::viewAlpha());
    fade->setFromValue(1.0);
    fade->setToValue(_model->animateVideoMutedTextHidden->value() ? 0.0 : 1.0);
    fade->duration = 0.5;
    fade->timingFunction = kit::TimingFunction::easeInEaseOut();
    // The old fade is removed under the same key before the new one is added, so two fades never
    // drive the label's opacity together.
    kit::MotionAnimator::shared().removeAnimation(_videoMutedField.get(), "fade");
    kit::MotionAnimator::shared().add(std::static_pointer_cast<kit::View>(_videoMutedField), fade, "fade");
}

void UniversalSelfViewController::animateIconShrink()
{
    const auto& layer = _videoMutedImageView->layer();
    if (!layer)
        return;
    auto shrink = kit::MotionBasicAnimation::make(kit::MotionProperty::layerScaleXY());
    shrink->setFromValue(kit::Size{1, 1});
    // True shrinks the icon to 60 percent, so a 20 point icon ends up drawn at 12. False runs from
    // 1 to 1 and so returns it to full size at once. The width constraint is not touched, so the
    // text below does not move.
    double to = _model->animateVideoMutedImageSize->value() ? 0.6 : 1.0;
    shrink->setToValue(kit::Size{to, to});
    shrink->duration = 0.5;
    shrink->timingFunction = kit::TimingFunction::easeInEaseOut();
    kit::MotionAnimator::shared().removeAnimation(layer.get(), "scale");
    // Centred first so that the icon shrinks towards its middle rather than towards a corner.
    centerAnchorPoint(*layer);
    kit::MotionAnimator::shared().add(layer, shrink, "scale");
}

} // namespace app
