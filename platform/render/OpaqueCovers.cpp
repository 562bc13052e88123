#include "platform/render/OpaqueCovers.h"

#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/layers/Layer.h"
#include "platform/render/LayerPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace render::detail {

using kit::AffineTransform;
using kit::Rect;

namespace {

// A hair's breadth, so that a coordinate that should be whole and came out 1e-12 short still counts.
constexpr double kSlack = 1e-6;

// Whether every picture of the image is an opaque bitmap: drawn whole, it leaves every pixel of the
// rectangle it is drawn in opaque, whichever of them the painter picks.
bool isOpaqueBitmap(const kit::Image& image)
{
    if (!image.isValid())
        return false;
    return std::all_of(image.representations().begin(), image.representations().end(), [](const auto& rep) {
        const auto* bitmap = dynamic_cast<const kit::BitmapImageRep*>(rep.get());
        return bitmap && bitmap->pixelsWide() > 0 && bitmap->pixelsHigh() > 0 &&
               cairo_image_surface_get_format(bitmap->surface()) == CAIRO_FORMAT_RGB24;
    });
}

// The layer's bounds inside its rounded corners (wherever a corner is rounded), in its coordinates: the
// inscribed rectangle that touches each corner's arc at its middle.
Rect insideCorners(const kit::Layer& layer)
{
    const Rect bounds = layer.bounds().standardized();
    const double radius = std::min({layer.cornerRadius(), bounds.width() / 2, bounds.height() / 2});
    if (!(radius > 0))
        return bounds;
    const double inset = radius * (1 - std::sqrt(0.5));
    return bounds.insetBy(inset, inset);
}

} // namespace

Rect wholePixelsInside(const Rect& rect)
{
    if (rect.isEmpty())
        return Rect::zero();
    const double x0 = std::ceil(rect.minX() - kSlack), y0 = std::ceil(rect.minY() - kSlack);
    const double x1 = std::floor(rect.maxX() + kSlack), y1 = std::floor(rect.maxY() + kSlack);
    if (x1 <= x0 || y1 <= y0)
        return Rect::zero();
    return {x0, y0, x1 - x0, y1 - y0};
}

bool keepsAxes(const AffineTransform& transform)
{
    return transform.m12 == 0 && transform.m21 == 0;
}

Rect opaquePixels(const kit::Layer& shown, const AffineTransform& layerToDevice)
{
    if (!keepsAxes(layerToDevice))
        return Rect::zero();
    Rect opaque;
    if (const auto background = shown.backgroundColor(); background && background->alphaComponent() >= 1)
        opaque = insideCorners(shown);
    // Contents fading in from others are drawn translucent until the fade ends.
    const auto& contents = shown.contents();
    if (contents && isOpaqueBitmap(*contents) && !(shown.contentsCrossfadeProgress() < 1)) {
        Rect drawn = contentsRect(shown.contentsGravity(), shown.bounds(), contents->size()).standardized();
        if (shown.masksToBounds())
            drawn = drawn.intersection(insideCorners(shown));
        if (drawn.width() * drawn.height() > opaque.width() * opaque.height())
            opaque = drawn;
    }
    return wholePixelsInside(layerToDevice.transform(opaque));
}

Rect pixelsInsideShape(const kit::Layer& shown, const AffineTransform& layerToDevice)
{
    if (!keepsAxes(layerToDevice))
        return Rect::zero();
    return wholePixelsInside(layerToDevice.transform(insideCorners(shown)));
}

void OpaqueCovers::add(const kit::Layer* layer, const Rect& pixels)
{
    if (layer && !pixels.isEmpty())
        _covers.push_back({layer, pixels});
}

void OpaqueCovers::keepOut(const Rect& pixels)
{
    if (!pixels.isEmpty())
        _keptOut.push_back(pixels);
}

bool OpaqueCovers::isKeptOut(const Rect& rect) const
{
    return std::any_of(_keptOut.begin(), _keptOut.end(),
                       [&](const Rect& out) { return out.intersects(rect); });
}

void OpaqueCovers::clear()
{
    _covers.clear();
    _keptOut.clear();
    _reached = 0;
}

void OpaqueCovers::reach(const kit::Layer* layer)
{
    for (std::size_t i = _reached; i < _covers.size(); ++i) {
        if (_covers[i].layer == layer) {
            _reached = i + 1;
            return;
        }
    }
}

bool OpaqueCovers::hides(const Rect& area, const std::vector<Rect>& damage) const
{
    if (_reached >= _covers.size() || area.isEmpty())
        return false;
    const Rect outer = area.integral();
    bool meets = false;
    for (const Rect& rect : damage) {
        const Rect part = outer.intersection(rect);
        if (part.isEmpty())
            continue;
        meets = true;
        if (isKeptOut(part))
            return false;
        const bool hidden = std::any_of(_covers.begin() + std::ptrdiff_t(_reached), _covers.end(),
                                        [&](const Cover& cover) { return cover.pixels.contains(part); });
        if (!hidden)
            return false;
    }
    return meets;
}

bool OpaqueCovers::covers(const Rect& rect) const
{
    return !isKeptOut(rect) && std::any_of(_covers.begin(), _covers.end(),
                                           [&](const Cover& cover) { return cover.pixels.contains(rect); });
}

void addLayerTreeCovers(OpaqueCovers& covers, const kit::Layer& layer, const AffineTransform& parentToDevice,
                        const Rect& clip)
{
    // What the layer-tree painter leaves out or paints as a translucent or masked group covers nothing.
    const auto shown = shownLayer(layer);
    if (clip.isEmpty() || shown->isHidden() || shown->opacity() < 1 || layer.mask())
        return;
    const AffineTransform toDevice = shown->transformToSuperlayer().appending(parentToDevice);
    if (!keepsAxes(toDevice))
        return;
    covers.add(&layer, opaquePixels(*shown, toDevice).intersection(clip));
    const Rect inner = shown->masksToBounds() ? clip.intersection(pixelsInsideShape(*shown, toDevice)) : clip;
    for (const auto& sublayer : layer.sublayersInDrawingOrder())
        addLayerTreeCovers(covers, *sublayer, toDevice, inner);
}

} // namespace render::detail
