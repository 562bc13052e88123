#pragma once

// Painting of a view tree with Cairo, for the renderer's sources.

#include "platform/kit/AffineTransform.h"
#include "platform/kit/Geometry.h"

#include <cairo.h>

#include <functional>
#include <memory>
#include <unordered_map>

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

// A visual-effect view's blurred backdrop as last painted, kept by the renderer while what lies behind
// the view stays as it was.
struct BackdropCache {
    kit::Rect area; // in pixels
    std::shared_ptr<cairo_surface_t> pixels;
    bool stale = true; // what lies behind changed since the pixels were made
};
struct BackdropCaches {
    std::unordered_map<const kit::View*, BackdropCache> byView;
};

struct PaintPass {
    cairo_t* cr;
    kit::GraphicsContext* context;
    double scale;
    kit::Rect damage; // the bounding box of what is repainted, in pixels
    // Told of each text a view draws, when set.
    std::function<void(const kit::View&, const kit::DrawnText&)> onText;
    // The renderer's backdrops, when it keeps them.
    BackdropCaches* backdrops = nullptr;
};

// Paints `view` and its subtree where it meets the pass's damage. `toDevice` is set for a root that
// is placed directly; otherwise the view is placed in `parentToDevice`.
void paintView(kit::View& view, const kit::AffineTransform& parentToDevice,
               const kit::AffineTransform* toDevice, PaintPass& pass);

} // namespace render::detail
