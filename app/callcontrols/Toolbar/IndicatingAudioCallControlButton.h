#pragma once

#include "app/ui/controls/CallControlButton.h"

#include <memory>

namespace app {

class AnimatedMicView;

// The bar's microphone button: its icon is an animated microphone with the live level, which follows
// the button's hover, secondary (muted) and tertiary (moderator-muted) states.
class IndicatingAudioCallControlButton final : public CallControlButton {
public:
    static std::shared_ptr<IndicatingAudioCallControlButton>
    create(const kit::Rect& frame = kit::Rect::zero());
    IndicatingAudioCallControlButton(Construction construction, const kit::Rect& frame);

    const std::shared_ptr<AnimatedMicView>& animatedMicView() const { return _animatedMicView; }

    void customize() override;
    // The mic view draws the icon.
    void updateIcon() override {}

private:
    std::shared_ptr<AnimatedMicView> _animatedMicView;
};

} // namespace app
