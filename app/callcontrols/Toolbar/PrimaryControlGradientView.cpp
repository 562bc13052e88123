#include "app/callcontrols/Toolbar/PrimaryControlGradientView.h"

#include "app/ui/foundation/Colors.h"

namespace app {

namespace {

// 270° runs from the top edge down in the y-up coordinates of this unflipped view.
constexpr kit::CGFloat kTopToBottom = 270;

} // namespace

void PrimaryControlGradientView::draw(const kit::Rect& dirtyRect)
{
    View::draw(dirtyRect);
    if (!_gradient)
        _gradient.emplace(normalColor(0, 0, 0, 0.5), normalColor(0, 0, 0, 0));
    _gradient->draw(bounds(), kTopToBottom);
}

} // namespace app
