#include "app/ui/controls/SimpleButtonCell.h"

#include "app/ui/controls/SimpleButton.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/text/AttributedString.h"

#include <algorithm>

namespace app {

std::pair<kit::CGFloat, kit::CGFloat> SimpleButtonCell::xOffset() const
{
    auto button = parent.lock();
    if (!button)
        return {0, 0};
    const auto leading = static_cast<kit::CGFloat>(button->textLeadingPadding);
    const auto padding = static_cast<kit::CGFloat>(button->paddingX);
    switch (button->simpleButtonImagePosition()->value()) {
    case SimpleButtonImagePosition::noImage:
    case SimpleButtonImagePosition::imageOnly:
        return {leading, 0};
    case SimpleButtonImagePosition::imageRight:
        return {padding, -padding};
    case SimpleButtonImagePosition::imageLeft:
    case SimpleButtonImagePosition::imageBelow:
    case SimpleButtonImagePosition::imageAbove:
    case SimpleButtonImagePosition::imageOverlaps:
        return {leading, padding};
    case SimpleButtonImagePosition::imageCenter: {
        const kit::CGFloat width = button->frame().width();
        const kit::CGFloat title =
            kit::AttributedString(button->title(), button->titleAttributes()).size().width;
        const kit::CGFloat image = button->image() ? button->image()->size().width : 0;
        const kit::CGFloat g = padding + (width - (title + image + leading)) * 0.5;
        return {leading + g, g};
    }
    }
    return {leading, 0};
}

std::pair<kit::CGFloat, kit::CGFloat> SimpleButtonCell::yOffset() const
{
    auto button = parent.lock();
    return {button ? static_cast<kit::CGFloat>(button->textTopPadding) : 0, 0};
}

void SimpleButtonCell::drawBezel(const kit::Rect& /*frame*/, kit::Button& /*button*/) {}

kit::Rect SimpleButtonCell::drawingRect(const kit::Rect& bounds, const kit::Button& /*button*/) const
{
    return bounds;
}

kit::Rect SimpleButtonCell::imageRect(const kit::Rect& bounds, const kit::Button& button) const
{
    kit::Rect rect = kit::ButtonCell::imageRect(bounds, button);
    auto owner = parent.lock();
    if (!owner || owner.get() != &button || rect.isEmpty())
        return rect;
    // Beside a title the image stands at its edge of the button and the title is centred in the rest, so
    // that the image's shift by paddingX leaves the same room on both sides of the pair (the button's
    // width holds twice that room) and never moves the image onto the title.
    switch (owner->simpleButtonImagePosition()->value()) {
    case SimpleButtonImagePosition::imageCenter:
    case SimpleButtonImagePosition::imageLeft:
        rect.origin.x = drawingRect(bounds, button).minX();
        break;
    case SimpleButtonImagePosition::imageRight:
        rect.origin.x = drawingRect(bounds, button).maxX() - rect.width();
        break;
    default:
        break;
    }
    return rect;
}

kit::Rect SimpleButtonCell::drawTitle(const kit::AttributedString& title, const kit::Rect& frame,
                                      kit::Button& button)
{
    const auto [x, ignored] = xOffset();
    const auto [y, ignoredToo] = yOffset();
    (void)ignored;
    (void)ignoredToo;
    // The shift is room before the title: the title's rectangle gives it up at its far end, so that a
    // centred title stays inside the button (whose width holds the title and that room).
    kit::Rect shifted = frame.offsetBy(x, y);
    if (x > 0)
        shifted.size.width = std::max<kit::CGFloat>(0, shifted.width() - x);
    auto owner = parent.lock();
    if (owner && !owner->enabledProperty->value())
        return kit::ButtonCell::drawTitle(kit::AttributedString(title.string(), owner->titleAttributes()),
                                          shifted, button);
    return kit::ButtonCell::drawTitle(title, shifted, button);
}

void SimpleButtonCell::drawImage(const kit::Image& image, const kit::Rect& frame, kit::Button& button)
{
    kit::ButtonCell::drawImage(image, frame.offsetBy(xOffset().second, 0), button);
}

} // namespace app
