#pragma once

// Painting of a view tree with Cairo, for the renderer's sources.

#include "platform/kit/AffineTransform.h"
#include "platform/kit/Geometry.h"

#include <cairo.h>

#include <functional>
#include <memory>

namespace kit {
struct DrawnText;
class GraphicsContext;
class Layer;
class View;
} // namespace kit

namespace render::detail {

// Where a view's coordinates go: its bounds to the device, its backing layer's space to the device,
// and the area it covers in pixels (its shadow included).
struct ViewPlacement {
    kit::AffineTransform boundsToDevice;
    kit::AffineTransform layerToDevice;
    kit::Rect area;
};

// `parentToDevice` maps the superview's coordinates (the window's for a root view). `shown` is what
// the backing layer shows now (see shownLayer), or null.
ViewPlacement placeView(const kit::View& view, const kit::Layer* shown,
                        const kit::AffineTransform& parentToDevice, double scale);
// The transform that makes a lone view's bounds fill a bitmap at `scale`.
kit::AffineTransform loneViewToDevice(const kit::View& view, double scale);

struct PaintPass {
    cairo_t* cr;
    kit::GraphicsContext* context;
    double scale;
    kit::Rect damage; // the bounding box of what is repainted, in pixels
    // Told of each text a view draws, when set.
    std::function<void(const kit::View&, const kit::DrawnText&)> onText;
};

// Paints `view` and its subtree where it meets the pass's damage. `toDevice` is set for a root that
// is placed directly; otherwise the view is placed in `parentToDevice`.
void paintView(kit::View& view, const kit::AffineTransform& parentToDevice,
               const kit::AffineTransform* toDevice, PaintPass& pass);

} // namespace render::detail
