#pragma once

// The parts of a window that a layer paints opaque, so that what lies under them is not painted only to
// be painted over, for the renderer's sources.

#include "platform/kit/AffineTransform.h"
#include "platform/kit/Geometry.h"

#include <cstddef>
#include <vector>

namespace kit {
class Layer;
}

namespace render::detail {

// The whole pixels inside `rect` (its edges rounded inwards); empty when none.
kit::Rect wholePixelsInside(const kit::Rect& rect);
// Whether the transform keeps rectangles upright (it may scale, mirror and move them, not turn them).
bool keepsAxes(const kit::AffineTransform& transform);

// The device pixels that the layer's own painting (its background and its contents, not its sublayers)
// leaves fully opaque, whole pixels only: its background where it is opaque, square-cornered or inside
// its rounded corners, or its contents where they are an opaque bitmap drawn whole. `shown` is what the
// layer shows now; `layerToDevice` maps its coordinates. Empty when the transform turns the layer, or
// when nothing it paints is opaque for certain.
kit::Rect opaquePixels(const kit::Layer& shown, const kit::AffineTransform& layerToDevice);
// The device pixels inside the layer's bounds shape (its corners rounded), whole pixels only; empty when
// the transform turns the layer.
kit::Rect pixelsInsideShape(const kit::Layer& shown, const kit::AffineTransform& layerToDevice);

// The layers of one display that paint an opaque rectangle, in painting order. Whatever is painted
// before such a layer, inside its rectangle, does not show: the painter asks `hides` before painting
// something and leaves it out when the answer is yes.
//
// A layer counts only where it paints at full opacity (no translucent view or layer above it in the
// tree, no mask) and only inside what clips it, so that it overwrites each of those pixels for certain.
class OpaqueCovers {
public:
    // Added in painting order; `layer` is the tree's own layer (not its presentation), as the painter
    // meets it; `pixels` whole device pixels.
    void add(const kit::Layer* layer, const kit::Rect& pixels);
    // Pixels something reads back as painted (a blurred backdrop): nothing there is left out.
    void keepOut(const kit::Rect& pixels);
    bool isEmpty() const { return _covers.empty(); }
    void clear();

    // The painter has come to `layer`: it and every cover before it no longer hide anything.
    void reach(const kit::Layer* layer);
    // Whether every pixel of `area` (device pixels) that lies in one of `damage` lies under a cover the
    // painter has yet to come to. False for an area outside all of `damage`: nothing to leave out.
    bool hides(const kit::Rect& area, const std::vector<kit::Rect>& damage) const;
    // Whether `rect` lies wholly under some cover, whether reached or not, and clear of what is kept out.
    bool covers(const kit::Rect& rect) const;

private:
    struct Cover {
        const kit::Layer* layer;
        kit::Rect pixels;
    };
    bool isKeptOut(const kit::Rect& rect) const;

    std::vector<Cover> _covers;
    std::vector<kit::Rect> _keptOut;
    std::size_t _reached = 0;
};

// Adds the covers of `layer` and its sublayers, in the order the layer-tree painter paints them.
// `parentToDevice` maps the superlayer's coordinates; `clip` is the device rectangle (whole pixels) that
// clips them.
void addLayerTreeCovers(OpaqueCovers& covers, const kit::Layer& layer,
                        const kit::AffineTransform& parentToDevice, const kit::Rect& clip);

} // namespace render::detail
