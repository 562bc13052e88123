/*
 * Settles an image pair when the button is built and connects it to the inherited `icon` input in
 * `customize()`. The constructors differ only in where the pair comes from, so a subclass changes
 * the look by passing other images to the protected constructor.
 */
#include "app/ui/controls/CloseButton.h"

#include "platform/kit/drawing/Image.h"

namespace app {

CloseButton::CloseButton(Construction construction, const kit::Rect& frame)
    : CloseButton(construction, frame, kit::Image::named("close_button_12px"),
                  kit::Image::named("close_button_12px_hover"))
{
}

CloseButton::CloseButton(Construction construction, const kit::Coder& coder)
    : SimpleButton(construction, coder)
    , closeButtonImage(kit::Image::named("close_button_12px"))
    , closeButtonHoverImage(kit::Image::named("close_button_12px_hover"))
{
}

CloseButton::CloseButton(Construction construction, const kit::Rect& frame, std::shared_ptr<kit::Image> image,
                         std::shared_ptr<kit::Image> hoverImage)
    : SimpleButton(construction, frame)
    , closeButtonImage(std::move(image))
    , closeButtonHoverImage(std::move(hoverImage))
{
}

void CloseButton::customize()
{
    // The order is idle, disabled, then the two pointer states.
    icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>{closeButtonImage, closeButtonImage,
                                                              closeButtonHoverImage, closeButtonHoverImage});
}

DialogCloseButton::DialogCloseButton(Construction construction, const kit::Rect& frame)
    : CloseButton(construction, frame, kit::Image::named("close"), kit::Image::named("close_hover"))
{
}

void DialogCloseButton::customize()
{
    // Only the corners are set here; the icon depends on the base call that follows.
    cornerRadius = CornerRadius::manual(0);
    CloseButton::customize();
}

} // namespace app
