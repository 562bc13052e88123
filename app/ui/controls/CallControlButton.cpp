/*
 * Drives the look of call-bar buttons from observable state. StatefulButton connects icon and
 * background to values derived from the secondary, tertiary and pseudo-disabled flags, so a caller
 * configures the sets once and afterwards only switches flags. CallControlButton adds reactions to
 * hover and press, which scale the layer, and mirrors the secondary flag into a number that its
 * accessibility states read. Its customize() registers the observers, so hover scaling and the
 * checked state depend on it having run. The static functions at the end supply ready sets for the
 * configure methods.
 */
#include "app/ui/controls/CallControlButton.h"

#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/kit/Accessibility.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layers/MotionProperty.h"

namespace app {

StatefulButton::StatefulButton(Construction construction, const kit::Rect& frame)
    : SimpleButton(construction, frame)
{
}

void StatefulButton::configureImages(Images normal, Images secondary, std::optional<Images> tertiary,
                                     std::optional<Images> pseudoDisable)
{
    // The lambda captures the four sets by value because it runs again on later flag changes, when
    // the parameters are gone. With secondary and tertiary both true the secondary set wins; with
    // only pseudo-disabled true the normal set stays, and the tint comes from
    // CallControlButton::updateIcon().
    icon->connect(talvo::DerivedProperty<Images>::createWithEquality(
        {}, inSecondaryState, inTertiaryState, pseudoDisabled,
        [normal, secondary, tertiary, pseudoDisable](bool second, bool third, bool pseudo) {
            return pick(second, third, pseudo, normal, secondary, tertiary, pseudoDisable);
        }));
}

void StatefulButton::configureBackgroundColors(Backgrounds normal, Backgrounds secondary,
                                               std::optional<Backgrounds> tertiary,
                                               std::optional<Backgrounds> pseudoDisable)
{
    backgroundColor->connect(talvo::DerivedProperty<Backgrounds>::createWithEquality(
        {}, inSecondaryState, inTertiaryState, pseudoDisabled,
        [normal, secondary, tertiary, pseudoDisable](bool second, bool third, bool pseudo) {
            return pick(second, third, pseudo, normal, secondary, tertiary, pseudoDisable);
        }));
}

std::shared_ptr<CallControlButton> CallControlButton::create(const kit::Rect& frame)
{
    return SimpleButton::make<CallControlButton>(frame);
}

CallControlButton::CallControlButton(Construction construction, const kit::Rect& frame)
    : StatefulButton(construction, frame)
{
}

void CallControlButton::customize()
{
    StatefulButton::customize();
    addShadow(*this, kit::Color::black(), 4, kit::Size{0, 1});
    if (const auto& layer = this->layer())
        layer->setShadowOpacity(0.5);
    text->connect(std::optional<std::string>());
    // shared_from_this() needs a shared_ptr that already owns the button, so customize() cannot be
    // called from a constructor. The callbacks hold a weak pointer because the button owns
    // inSecondaryState: a strong one stored there would keep the button alive for good.
    auto weakSelf =
        std::weak_ptr<CallControlButton>(std::static_pointer_cast<CallControlButton>(shared_from_this()));
    hover()->onChange(lifetime(), [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateScale();
    });
    inSecondaryState->onChange(lifetime(), [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateAccessibility();
    });
    // Brings the number in step with a flag that was set before the observer existed.
    updateAccessibility();
}

void CallControlButton::updateAccessibility()
{
    _accessibilityValue = inSecondaryState->value() ? 1 : 0;
}

unsigned CallControlButton::accessibilityStates() const
{
    // Checkable is reported in both states, so that an unchecked button still differs from one
    // that cannot be checked.
    unsigned states = StatefulButton::accessibilityStates() | kit::accessibilityCheckable;
    if (_accessibilityValue == 1)
        states |= kit::accessibilityChecked;
    return states;
}

void CallControlButton::updateIcon()
{
    StatefulButton::updateIcon();
    // The tint comes after the base call because it works on the image which that call leaves in
    // place; a button without an image is skipped.
    if (pseudoDisabled->value() && image())
        setImage(imageWithTintColor(*image(), Colors::pseudoDisabledCameraAndMic()));
}

// The anchor is centred before the transform so that the button grows evenly: one 40 points wide
// becomes 44, two more on each side. A disabled button keeps the transform it has.
void CallControlButton::updateScale()
{
    const auto& layer = this->layer();
    if (!enabledProperty->value() || !layer)
        return;
    centerAnchorPoint(*layer);
    layer->setTransform(hover()->value() ? kit::AffineTransform::scale(1.1, 1.1) : kit::AffineTransform());
}

void CallControlButton::mouseDown(const kit::Event& event)
{
    animateMouseDown();
    // The base tracks the press and returns when the button is released.
    StatefulButton::mouseDown(event);
    animateMouseUp();
}

void CallControlButton::animateMouseDown()
{
    const auto& layer = this->layer();
    if (!layer || !enabledProperty->value())
        return;
    _mouseDown = true;
    // A spring still swinging from the previous release would otherwise compete with the squeeze
    // for the same scale.
    kit::MotionAnimator::shared().removeAllAnimations(layer.get());
    centerAnchorPoint(*layer);
    auto squeeze = kit::MotionBasicAnimation::make(kit::MotionProperty::layerScaleXY());
    squeeze->setFromValue(kit::Size{1.1, 1.1});
    squeeze->setToValue(kit::Size{0.9, 0.9});
    // With no duration the button is at 90 % at once, so even a very short click starts its spring
    // from there.
    squeeze->duration = 0;
    kit::MotionAnimator::shared().add(layer, squeeze, "scale");
}

void CallControlButton::animateMouseUp()
{
    const auto& layer = this->layer();
    // _mouseDown records that a squeeze took place: a button disabled during its own press is no
    // longer enabled here, yet has to return from 0.9. One that was disabled throughout was not
    // squeezed and is left alone.
    if (!layer || !(enabledProperty->value() || _mouseDown))
        return;
    kit::MotionAnimator::shared().removeAllAnimations(layer.get());
    centerAnchorPoint(*layer);
    auto spring = kit::MotionSpringAnimation::make(kit::MotionProperty::layerScaleXY());
    spring->setFromValue(kit::Size{0.9, 0.9});
    // The target is 1 even with the pointer still over the button, as updateScale() runs only when
    // hover changes.
    spring->setToValue(kit::Size{1, 1});
    spring->springSpeed = 20;
    spring->springBounciness = 20;
    kit::MotionAnimator::shared().add(layer, spring, "scale");
    _mouseDown = false;
}

StatefulButton::Images CallControlButton::images(const char* normal, const char* disabled, const char* hover,
                                                 const char* down)
{
    return {kit::Image::named(normal), kit::Image::named(disabled), kit::Image::named(hover),
            kit::Image::named(down)};
}

StatefulButton::Images CallControlButton::ImageSets::VideoNormal()
{
    return images("camera", "camera", "camera_hover", "camera_hover");
}
StatefulButton::Images CallControlButton::ImageSets::VideoTertiary()
{
    return Images::all(kit::Image::named("camera_moderator_off"));
}
StatefulButton::Images CallControlButton::ImageSets::VideoSecondary()
{
    return Images::all(kit::Image::named("camera_off"));
}
StatefulButton::Images CallControlButton::ImageSets::pseudoDisabledVideo()
{
    return Images::all(kit::Image::named("camera_pseudo_disabled"));
}
StatefulButton::Images CallControlButton::ImageSets::AudioSecondary()
{
    return Images::all(kit::Image::named("mic_off"));
}
StatefulButton::Images CallControlButton::ImageSets::pseudoDisabledAudio()
{
    return Images::all(kit::Image::named("mic_pseudo_disabled"));
}
StatefulButton::Images CallControlButton::ImageSets::ShareNormal()
{
    return images("share", "share", "share_hover", "share_hover");
}
StatefulButton::Images CallControlButton::ImageSets::ShareSecondary()
{
    return Images::all(kit::Image::named("sharing"));
}

StatefulButton::Backgrounds CallControlButton::BackgroundSets::MuteNormal()
{
    // Only the disabled background differs, so hovering shows in the icon and the scale, not in
    // this colour.
    return {kit::Color::white(), kit::Color::white(1, 0.5), kit::Color::white(), kit::Color::white()};
}
StatefulButton::Backgrounds CallControlButton::BackgroundSets::MuteSecondary()
{
    // The disabled entry equals the one in MuteNormal(), so a disabled button has the same
    // background muted or not.
    return {Colors::mutedGrey(), kit::Color::white(1, 0.5), Colors::lightMutedGrey(),
            Colors::lightMutedGrey()};
}

StatefulButton::Backgrounds CallControlButton::BackgroundSets::ShareNormal()
{
    // A change to MuteNormal() therefore reaches the share button too.
    return MuteNormal();
}
StatefulButton::Backgrounds CallControlButton::BackgroundSets::ShareSecondary()
{
    return {Colors::highlightPink(), Colors::highlightPink(), Colors::lightHighlightPink(),
            Colors::lightHighlightPink()};
}

} // namespace app
