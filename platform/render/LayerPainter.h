#pragma once

// Painting of layers with Cairo, for the renderer's sources.

#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"

#include <cairo.h>

#include <functional>
#include <memory>

namespace kit {
enum class ContentsGravity;
class Layer;
class Path;
class GraphicsContext;
class Shadow;
} // namespace kit

namespace render::detail {

class OpaqueCovers;

// The values of a layer as painted now: its presentation while it animates, else the layer itself.
std::shared_ptr<const kit::Layer> shownLayer(const kit::Layer& layer);
// Whether the layer or a sublayer animates or emits, so its pixels change on their own.
bool isLive(const kit::Layer& layer);

void setColor(cairo_t* cr, const kit::Color& color, double alpha = 1);
void appendPath(cairo_t* cr, const kit::Path& path);
// The layer's bounds with its corner radius and masked corners, as a path in its coordinates.
void appendBoundsShape(cairo_t* cr, const kit::Layer& layer);

// Where contents of `size` go in `bounds` (y up) by the gravity.
kit::Rect contentsRect(kit::ContentsGravity gravity, const kit::Rect& bounds, kit::Size size);

// How far outside its bounds the layer's (or a view's) shadow reaches, in points.
double shadowOutset(const kit::Layer& layer);
double shadowOutset(const kit::Shadow& shadow);

// The parts of a layer painted under and over its content, in the layer's own y-up coordinates with
// `cr`'s CTM mapping them to the device. `backgroundAndContents` paints the shadow-less background
// colour, the contents image and the special layers' own drawing (shape, gradient, particles);
// `border` the border.
void paintBackgroundAndContents(cairo_t* cr, kit::GraphicsContext& context, const kit::Layer& shown);
void paintBorder(cairo_t* cr, const kit::Layer& shown);

// Paints `body` with the layer's shadow under it: the body is drawn into a group, its alpha (or the
// shadow path) blurred and coloured below it. When the layer's background is opaque and the body stays
// inside the bounds shape (`contentStaysInShape`), the shadow is that shape's, from a cache. Without a
// visible shadow it just runs `body`.
void withShadow(cairo_t* cr, const kit::Layer& shown, double scale, bool contentStaysInShape,
                const std::function<void()>& body);
// The same with a view's shadow: what `body` draws inside `deviceBounds` casts it.
void withShadow(cairo_t* cr, const kit::Shadow& shadow, double scale, const kit::Rect& deviceBounds,
                const std::function<void()>& body);

// A stand-alone layer tree (sublayers of a backing layer): geometry, opacity groups, masks to bounds,
// masks, shadows and contents, sublayers in drawing order. `cr`'s CTM maps the superlayer's
// coordinates to the device.
// `covers`, when given, hears of each layer as the painter comes to it (see OpaqueCovers::reach).
void paintLayerTree(cairo_t* cr, kit::GraphicsContext& context, const kit::Layer& layer, double scale,
                    OpaqueCovers* covers = nullptr);

} // namespace render::detail
