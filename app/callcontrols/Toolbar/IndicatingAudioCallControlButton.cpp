/*
 * Lays an AnimatedMicView over a call-control button and binds it to the button's own state
 * properties, so the microphone follows them without further calls.
 */
#include "app/callcontrols/Toolbar/IndicatingAudioCallControlButton.h"

#include "app/devices/AnimatedMic/AnimatedMicView.h"
#include "app/ui/foundation/LayoutHelpers.h"

namespace app {

std::shared_ptr<IndicatingAudioCallControlButton>
IndicatingAudioCallControlButton::create(const kit::Rect& frame)
{
    return SimpleButton::make<IndicatingAudioCallControlButton>(frame);
}

IndicatingAudioCallControlButton::IndicatingAudioCallControlButton(Construction construction,
                                                                   const kit::Rect& frame)
    : CallControlButton(construction, frame)
    , _animatedMicView(AnimatedMicView::create())
{
}

// Must run once a shared_ptr owns the button, because shared_from_this has nothing to return
// inside the constructor. The mic view already exists by then, made in the initializer list.
void IndicatingAudioCallControlButton::customize()
{
    CallControlButton::customize();
    configureBackgroundColors(BackgroundSets::MuteNormal(), BackgroundSets::MuteSecondary());
    _animatedMicView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_animatedMicView);
    fillTo(_animatedMicView, shared_from_this());
    _animatedMicView->hover->connect(hover());
    _animatedMicView->localMuted->connect(inSecondaryState);
    _animatedMicView->remoteMuted->connect(inTertiaryState);
}

} // namespace app
