#pragma once

// The look of the kit's own view classes that have no drawing of their own, for the renderer's
// sources: image views, boxes and visual-effect views.

#include "platform/render/ViewPainter.h"

namespace render::detail {

// Paints what the kit's view class shows under the view's own `draw`, in its bounds space (the pass's
// context is current and set up for the view). Views of other classes paint nothing here.
void paintBuiltInContent(kit::View& view, const ViewPlacement& placement, PaintPass& pass);

// Whether the view is a visual-effect view, whose look depends on what lies behind it; then
// `backdropArea` is where its blur reads and shows, for a view whose bounds cover `deviceBounds` (in
// pixels) at `scale`: its pixels and the whole pixels within the blur's width around them (a pixel a
// neighbour only touches there is not behind it). A change reaches the blurred pixels up to
// `backdropReach` pixels away from it.
bool blursBackdrop(const kit::View& view);
kit::Rect backdropArea(const kit::Rect& deviceBounds, double scale);
int backdropReach(double scale);

// Whether the view's built-in content changes by itself (an image view playing an animated image), so
// that it repaints at every display.
bool showsMovingContent(const kit::View& view);

} // namespace render::detail
