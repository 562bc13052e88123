#pragma once

#include "app/ui/controls/SimpleButton.h"

#include <memory>

namespace kit {
class Animation;
class ShapeLayer;
class TextField;
} // namespace kit

namespace app {

// The pulsing green "JOIN MEETING NOW" pill of the first-join screen: an inner pill that stays and an
// outer one that fades out and back in every two seconds while the button is in a window and shown; it
// grows by a tenth under the pointer. What a press does is its owner's. Main thread only.
class UltimateJoinButton final : public SimpleButton {
public:
    static std::shared_ptr<UltimateJoinButton> create(const kit::Rect& frame = kit::Rect::zero());
    UltimateJoinButton(Construction construction, const kit::Rect& frame);

    void customize() override;
    void draw(const kit::Rect& dirtyRect) override;
    void viewDidUnhide() override;
    void viewDidMoveToWindow() override;

    const std::shared_ptr<kit::TextField>& buttonText() const { return _buttonText; }
    // The outer, pulsing pill; null until the pulse is set up (the button needs a layer and a size).
    const std::shared_ptr<kit::ShapeLayer>& animationLayer() const { return _animationLayer; }

    void animationDidStop(kit::Animation& animation, bool finished);

private:
    void setUpAnimation();
    void startAnimation();
    void hoverChanged();

    std::shared_ptr<kit::TextField> _buttonText;
    std::shared_ptr<kit::ShapeLayer> _animationLayer;
};

} // namespace app
