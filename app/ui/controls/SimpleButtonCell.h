#pragma once

#include "platform/kit/controls/Button.h"

#include <memory>
#include <utility>

namespace app {

class SimpleButton;

// The cell a `SimpleButton` installs in itself (presses reach the button's `down` output through the
// kit's highlight, which the button follows). It shifts title and image by the button's paddings and resolved
// image position. A cell made any other way has no parent and shifts nothing but the default leading padding.
//
// Horizontal shifts (title, image), by the resolved position:
//   noImage, imageOnly                              textLeadingPadding, 0
//   imageRight                                      paddingX, −paddingX
//   imageLeft, imageBelow, imageAbove, imageOverlaps textLeadingPadding, paddingX
//   imageCenter                                     textLeadingPadding + g, g
// where g = paddingX + (W − (T + I + textLeadingPadding)) / 2 with W the button's frame width, T the
// title's width in the button's title attributes and I the image's width. A title shifted towards the
// trailing edge keeps its trailing edge where it was (the shift is room before it, which the button's
// width includes). Vertically the title moves down by textTopPadding; the image does not move.
class SimpleButtonCell final : public kit::ButtonCell {
public:
    std::weak_ptr<SimpleButton> parent;

    std::pair<kit::CGFloat, kit::CGFloat> xOffset() const;
    std::pair<kit::CGFloat, kit::CGFloat> yOffset() const;

    // These buttons have no bezel of their own, not even as check boxes: their looks are their layer
    // and their images, and their content has the whole bounds.
    void drawBezel(const kit::Rect& frame, kit::Button& button) override;
    kit::Rect drawingRect(const kit::Rect& bounds, const kit::Button& button) const override;
    // For `imageCenter` the kit lays the image out from the leading edge (the button's alignment is
    // left then), so the shift `g` alone centres the group. Left (right) of a title the image stands at
    // the leading (trailing) edge and the title takes the rest, where the paddings shift them apart.
    kit::Rect imageRect(const kit::Rect& bounds, const kit::Button& button) const override;
    // A disabled parent draws only the title's characters, in its own title attributes.
    kit::Rect drawTitle(const kit::AttributedString& title, const kit::Rect& frame,
                        kit::Button& button) override;
    void drawImage(const kit::Image& image, const kit::Rect& frame, kit::Button& button) override;
};

} // namespace app
