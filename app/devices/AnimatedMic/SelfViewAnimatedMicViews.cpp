/*
 * Draws the self view's microphone button in two sizes and keeps both in step with one set of
 * inputs. The button's `customize` lays a full-size and a minimised view over each other and
 * connects both to its own properties, so a change of state reaches the hidden one too.
 * `updateVariant` then only swaps which of the two is hidden. Each view picks its image by name in
 * `updateImage`, where the first state that applies wins.
 */
#include "app/devices/AnimatedMic/SelfViewAnimatedMicViews.h"

#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/views/ImageView.h"

namespace app {

std::shared_ptr<SelfViewAnimatedMicView> SelfViewAnimatedMicView::create(const kit::Rect& frame)
{
    auto view = std::make_shared<SelfViewAnimatedMicView>(frame);
    // `customize` is virtual, so it is called here on the finished object; from a base constructor
    // the call would not reach this class's overrides.
    view->customize();
    return view;
}

void SelfViewAnimatedMicView::updateImage(kit::ImageView& imageView)
{
    // The disabled look outranks mute and hover, so a muted microphone that is also disabled shows
    // this image.
    if (pseudoDisabled->value() || !enabled->value()) {
        auto image = kit::Image::named("mic_pseudo_disabled");
        imageView.setImage(image ? imageWithTintColor(*image, Colors::pseudoDisabledCameraAndMic())
                                 : nullptr);
        return;
    }
    // Own mute outranks the moderator's, which outranks hover: with `localMuted` and `hover` both
    // true the name is "selfview_mic_off".
    const char* name = localMuted->value()    ? "selfview_mic_off"
                       : remoteMuted->value() ? "selfview_mic_moderator_off"
                       : hover->value()       ? "selfview_mic_hover"
                                              : "selfview_mic";
    imageView.setImage(kit::Image::named(name));
}

std::shared_ptr<SelfViewMinimizedAnimatedMicView>
SelfViewMinimizedAnimatedMicView::create(const kit::Rect& frame)
{
    auto view = std::make_shared<SelfViewMinimizedAnimatedMicView>(frame);
    view->customize();
    return view;
}

void SelfViewMinimizedAnimatedMicView::updateImage(kit::ImageView& imageView)
{
    const char* name = localMuted->value()    ? "selfviewmini_mic_off"
                       : remoteMuted->value() ? "selfviewmini_mic_moderator_off"
                       : hover->value()       ? "selfviewmini_mic_hover"
                                              : "selfviewmini_mic";
    imageView.setImage(kit::Image::named(name));
}

std::shared_ptr<SelfViewIndicatingAudioCallControlButton>
SelfViewIndicatingAudioCallControlButton::create(const kit::Rect& frame)
{
    return SimpleButton::make<SelfViewIndicatingAudioCallControlButton>(frame);
}

SelfViewIndicatingAudioCallControlButton::SelfViewIndicatingAudioCallControlButton(Construction construction,
                                                                                   const kit::Rect& frame)
    : CallControlButton(construction, frame)
    , _animatedMicView(SelfViewAnimatedMicView::create())
    , _animatedMinimizedMicView(SelfViewMinimizedAnimatedMicView::create())
{
}

void SelfViewIndicatingAudioCallControlButton::customize()
{
    CallControlButton::customize();
    configureBackgroundColors(BackgroundSets::MuteNormal(), BackgroundSets::MuteSecondary());
    for (const std::shared_ptr<AnimatedMicView>& mic :
         {std::shared_ptr<AnimatedMicView>(_animatedMicView),
          std::shared_ptr<AnimatedMicView>(_animatedMinimizedMicView)}) {
        mic->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(mic);
        fillTo(mic, shared_from_this());
        mic->level->connect(level);
        mic->hover->connect(hover());
        mic->localMuted->connect(inSecondaryState);
        mic->remoteMuted->connect(inTertiaryState);
    }
    // `minimized` belongs to this button and holds the callback, so a strong pointer in it would
    // keep the button alive through its own property.
    std::weak_ptr<SelfViewIndicatingAudioCallControlButton> weakSelf =
        std::static_pointer_cast<SelfViewIndicatingAudioCallControlButton>(shared_from_this());
    minimized->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateVariant();
    });
    // Applies the value `minimized` already has: at its initial false the full-size view shows and
    // the minimised one is hidden.
    updateVariant();
}

void SelfViewIndicatingAudioCallControlButton::updateVariant()
{
    _animatedMinimizedMicView->setHidden(!minimized->value());
    _animatedMicView->setHidden(minimized->value());
}

} // namespace app
