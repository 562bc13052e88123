#pragma once

// Painting of a view tree with Cairo, for the renderer's sources.

#include "platform/kit/AffineTransform.h"
#include "platform/kit/Geometry.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kit {
struct DrawnText;
class GraphicsContext;
class Layer;
class View;
} // namespace kit

namespace render::detail {

class OpaqueCovers;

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
// the view stays as it was. All rectangles in pixels.
struct BackdropCache {
    kit::Rect area; // what the blur reads and shows: the view and a blur's width around it
    std::shared_ptr<cairo_surface_t> pixels; // the blur over `area`; null until made from fresh pixels
    kit::Rect stale;      // the part of `pixels` that what changed behind reaches, blurred anew by this pass
    bool pending = false; // this pass is to blur some of it (`stale`, or all of it without pixels)
    bool painted = false; // this pass reached the view
    bool parked = false;  // the view was not reached when it was to be blurred: nothing waits for it
};
struct BackdropCaches {
    std::unordered_map<const kit::View*, BackdropCache> byView;
    std::uint64_t blurs = 0; // backdrop blurs run, whole or in part
};

struct PaintPass {
    cairo_t* cr;
    kit::GraphicsContext* context;
    double scale;
    kit::Rect damage; // the bounding box of what is repainted, in pixels
    // All of the surface painted on, in pixels (empty: as far as the target reaches).
    kit::Rect surfaceBounds;
    // Told of each text a view draws, when set.
    std::function<void(const kit::View&, const kit::DrawnText&)> onText;
    // The renderer's kept backdrops; null: each backdrop is blurred afresh.
    BackdropCaches* backdrops = nullptr;
    // The opaque layers of this display, with `damageRects` the rectangles repainted (in pixels): a
    // view's own drawing that lies wholly under one still to come is left out. Null: all is painted.
    OpaqueCovers* covers = nullptr;
    const std::vector<kit::Rect>* damageRects = nullptr;
    // How the running animations of the views being painted and their superviews move them, in device
    // space, from where they would stand at rest (see GraphicsContext::animationMotion).
    kit::AffineTransform motion = kit::AffineTransform::identity();
    // How many groups drawn to cast a shadow are open: a shadow follows what is drawn in its group,
    // beyond any cover, so nothing in one is left out.
    int shadowGroups = 0;
};

// Paints `view` and its subtree where it meets the pass's damage. `toDevice` is set for a root that
// is placed directly; otherwise the view is placed in `parentToDevice`.
void paintView(kit::View& view, const kit::AffineTransform& parentToDevice,
               const kit::AffineTransform* toDevice, PaintPass& pass);

} // namespace render::detail
