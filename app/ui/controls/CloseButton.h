#pragma once

#include "app/ui/controls/SimpleButton.h"

#include <memory>

namespace kit {
class Image;
}

namespace app {

// A close button drawn with the 12-pixel close images: the plain image when idle or disabled, the
// hover image under the pointer and while pressed. Its owner sets the action. Made with
// `SimpleButton::make<CloseButton>(frame)` (or from an interface file's coder).
class CloseButton : public SimpleButton {
public:
    CloseButton(Construction construction, const kit::Rect& frame = kit::Rect::zero());
    CloseButton(Construction construction, const kit::Coder& coder);

    const std::shared_ptr<kit::Image> closeButtonImage;
    const std::shared_ptr<kit::Image> closeButtonHoverImage;

    void customize() override;

protected:
    CloseButton(Construction construction, const kit::Rect& frame, std::shared_ptr<kit::Image> image,
                std::shared_ptr<kit::Image> hoverImage);
};

// The close button of dialogs: the dialog close images, square corners.
class DialogCloseButton final : public CloseButton {
public:
    DialogCloseButton(Construction construction, const kit::Rect& frame = kit::Rect::zero());

    void customize() override;
};

} // namespace app
