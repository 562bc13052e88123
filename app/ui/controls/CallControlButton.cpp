#include "app/ui/controls/CallControlButton.h"

#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/kit/drawing/Image.h"

namespace app {

StatefulButton::StatefulButton(Construction construction, const kit::Rect& frame)
    : SimpleButton(construction, frame)
{
}

void StatefulButton::configureImages(Images normal, Images secondary, std::optional<Images> tertiary,
                                     std::optional<Images> pseudoDisable)
{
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

StatefulButton::Images CallControlButton::images(const char* normal, const char* disabled, const char* hover,
                                                 const char* down)
{
    return {kit::Image::named(normal), kit::Image::named(disabled), kit::Image::named(hover),
            kit::Image::named(down)};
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
    return {kit::Color::white(), kit::Color::white(1, 0.5), kit::Color::white(), kit::Color::white()};
}
StatefulButton::Backgrounds CallControlButton::BackgroundSets::MuteSecondary()
{
    return {Colors::mutedGrey(), kit::Color::white(1, 0.5), Colors::lightMutedGrey(),
            Colors::lightMutedGrey()};
}

} // namespace app
