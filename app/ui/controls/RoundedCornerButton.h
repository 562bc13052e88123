#pragma once

#include "app/ui/controls/SimpleButton.h"

#include <memory>
#include <string>

namespace app {

// A button that rounds only the corners its owner asks for, by filling its own path in place of the
// layer background. All rounded corners share the radius of `cornerRadius` (half the bounds height
// when automatic); nothing clamps it, so a large manual radius makes the curves overlap. A fresh
// button has four square corners.
//
// The fill is the background of the current state, disabled included; a state whose background is
// empty paints no fill. Every change of a corner input, `hover`, `down` or anything that refreshes the
// background redraws the button.
class RoundedCornerButton : public SimpleButton {
public:
    static std::shared_ptr<RoundedCornerButton> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<RoundedCornerButton> create(const kit::Coder& coder, std::string title = {});
    using SimpleButton::SimpleButton;

    const std::shared_ptr<talvo::ConnectableProperty<bool>> roundedTopLeft =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    const std::shared_ptr<talvo::ConnectableProperty<bool>> roundedTopRight =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    const std::shared_ptr<talvo::ConnectableProperty<bool>> roundedBottomLeft =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    const std::shared_ptr<talvo::ConnectableProperty<bool>> roundedBottomRight =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);

    void customize() override;
    // Only marks the button for redisplay: the fill is drawn, not a layer background.
    void updateBackgroundColor() override;
    void draw(const kit::Rect& dirtyRect) override;
};

} // namespace app
